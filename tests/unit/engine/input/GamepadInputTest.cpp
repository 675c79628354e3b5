/*
 * Checks the steps from raw input to game actions: axis scaling, the stick's dead zone, trigger
 * presses, and the action chosen for a key or button event. Scaling and dead zone are tested as
 * plain functions of their arguments, while TriggerButton remembers its state between motions and
 * so needs them in order. Keyboard and gamepad events go through the same pressedAction call, with
 * the default bindings and a flag that changes what the south button means.
 */
#include "KeyEvents.hpp"
#include "controls/Bindings.hpp"
#include "input/StickMath.hpp"
#include "session/GameKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

using vesk::input::applyDeadZone;
using vesk::input::axisToUnit;
using vesk::input::TriggerButton;

struct AxisCase {
    std::string name;
    std::int16_t raw;
    float expected;
};

class AxisToUnit : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisToUnit, ScalesSdlRangeToPlusMinusOne) {
    EXPECT_FLOAT_EQ(axisToUnit(GetParam().raw), GetParam().expected) << "raw " << GetParam().raw;
}

// The range is uneven, so one divisor cannot serve both signs: 32767 / 32768 is 0.99997 and -16384
// / 32767 is -0.50002, and both miss the expected value by more than the float comparison allows.
INSTANTIATE_TEST_SUITE_P(Values, AxisToUnit,
                         testing::Values(AxisCase{"Centre", 0, 0.0f}, AxisCase{"FullPositive", 32767, 1.0f},
                                         AxisCase{"FullNegative", -32768, -1.0f},
                                         AxisCase{"HalfNegative", -16384, -0.5f}),
                         [](const testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

struct DeadZoneCase {
    std::string name;
    glm::vec2 stick;
    float expectedLength;
};

class DeadZone : public testing::TestWithParam<DeadZoneCase> {};

TEST_P(DeadZone, StretchesTheRestOfTheRangeAndKeepsTheDirection) {
    const DeadZoneCase& c = GetParam();
    const glm::vec2 out = applyDeadZone(c.stick, 0.2f);
    EXPECT_NEAR(glm::length(out), c.expectedLength, 1e-5f) << c.stick.x << ", " << c.stick.y;
    // A zero vector has no direction, and normalising it would give NaN.
    if (c.expectedLength > 0.0f) {
        EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(c.stick)), 1.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, DeadZone,
    testing::Values(DeadZoneCase{"Centred", {0.0f, 0.0f}, 0.0f},
                    DeadZoneCase{"RestingOffCentre", {0.1f, -0.15f}, 0.0f},
                    DeadZoneCase{"AtTheEdge", {0.0f, 0.2f}, 0.0f},
                    DeadZoneCase{"Halfway", {0.6f, 0.0f}, 0.5f},
                    DeadZoneCase{"FullLeft", {-1.0f, 0.0f}, 1.0f},
                    // A square gate's corner reads longer than full; it is still full, not faster.
                    DeadZoneCase{"GateCorner", {1.0f, -1.0f}, 1.0f}),
    [](const testing::TestParamInfo<DeadZoneCase>& info) { return info.param.name; });

// A zone of 1 leaves a range of width zero to stretch, so the usual division by 1 - zone cannot be
// used.
TEST(DeadZone, AZoneOfOneOrMoreLeavesNothing) {
    EXPECT_EQ(applyDeadZone({1.0f, 0.0f}, 1.0f), glm::vec2(0.0f));
}

TEST(TriggerButton, PressesOncePerPullWithHysteresis) {
    // One object takes all the motions, since each result depends on the ones before. The dip to
    // 0.4 does not release the trigger, so 0.55 is no new press; 0.1 does release it, so 0.51 is.
    TriggerButton trigger;
    // Position after each motion, and whether that motion is a new press.
    const std::vector<std::pair<float, bool>> pulls = {
        {0.2f, false},  {0.6f, true},  {1.0f, false}, {0.4f, false}, // still held above the release point
        {0.55f, false}, {0.1f, false}, {0.51f, true}, {0.0f, false},
    };
    for (size_t i = 0; i < pulls.size(); ++i) {
        EXPECT_EQ(trigger.update(pulls[i].first), pulls[i].second)
            << "motion " << i << " to " << pulls[i].first;
    }
    EXPECT_FALSE(trigger.isPressed());
}

// Only the type and the button are set. The event's down flag stays false even for a press, so
// presses and releases differ here by type alone.
SDL_Event button(Uint32 type, SDL_GamepadButton which) {
    SDL_Event event{};
    event.type = type;
    event.gbutton.button = static_cast<Uint8>(which);
    return event;
}

struct GameKeyCase {
    std::string name;
    SDL_Event event;
    // Turns a south press from Interact into Confirm; the E key gives Interact either way.
    bool ended;
    std::optional<Action> expected;
};

class GameKey : public testing::TestWithParam<GameKeyCase> {};

TEST_P(GameKey, KeysAreThemselvesAndSouthOpensOrRestarts) {
    EXPECT_EQ(pressedAction(GetParam().event, Bindings::defaults(), GetParam().ended), GetParam().expected)
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Events, GameKey,
    testing::Values(
        GameKeyCase{"KeyE", test::keyEvent(SDLK_E), false, Action::Interact},
        GameKeyCase{"KeyEAfterTheEnd", test::keyEvent(SDLK_E), true, Action::Interact},
        GameKeyCase{"EnterAfterTheEnd", test::keyEvent(SDLK_RETURN), true, Action::Confirm},
        GameKeyCase{"KeyUp", test::keyEvent(SDLK_E, false), false, std::nullopt},
        GameKeyCase{"UnboundKey", test::keyEvent(SDLK_F5), false, std::nullopt},
        GameKeyCase{"SouthOpensTheChest", button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_SOUTH),
                    false, Action::Interact},
        GameKeyCase{"SouthRestartsAfterTheEnd",
                    button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_SOUTH), true, Action::Confirm},
        GameKeyCase{"BackShowsTheMap", button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_BACK), false,
                    Action::Map},
        GameKeyCase{"StartPauses", button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_START), false,
                    Action::Pause},
        GameKeyCase{"SouthReleased", button(SDL_EVENT_GAMEPAD_BUTTON_UP, SDL_GAMEPAD_BUTTON_SOUTH), false,
                    std::nullopt},
        GameKeyCase{"EastButton", button(SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_GAMEPAD_BUTTON_EAST), false,
                    std::nullopt}),
    [](const testing::TestParamInfo<GameKeyCase>& info) { return info.param.name; });

} // namespace

} // namespace mirefell
