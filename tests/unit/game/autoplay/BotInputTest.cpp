/*
 * Checks how BotInput turns a BotCommand into SDL events and how it tells its own events from a
 * person's. translate() compares each command with what it sent before, so one BotInput has to see
 * the commands in order: held keys send events only when they change, and a mouse click is
 * finished by the next call. reset() makes the next turn count as the first again, and
 * releaseAll() lets go of the keys still held.
 */
#include "autoplay/BotInput.hpp"
#include "KeyEvents.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

constexpr SDL_WindowID kWindow = 7;
// Degrees of turn per unit of mouse motion, so a turn of 10 degrees needs a motion of 40.
constexpr float kSensitivity = 0.25f;

// Keeps the order of the events, so the comparisons below also fix the order in which keys are
// pressed.
std::vector<SDL_Keycode> keysOf(const std::vector<SDL_Event>& events, SDL_EventType type) {
    std::vector<SDL_Keycode> keys;
    for (const auto& event : events) {
        // SDL_Event is a union: the key member may be read only once the type says it is a key
        // event.
        if (event.type == type) {
            keys.push_back(event.key.key);
        }
    }
    return keys;
}

TEST(BotInput, HeldKeysGoDownOnceAndUpWhenDropped) {
    BotInput input;
    BotCommand walk;
    walk.forward = true;
    walk.right = true;
    auto events = input.translate(walk, 0.0f, 0.0f, kSensitivity, kWindow);
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_DOWN), (std::vector<SDL_Keycode>{SDLK_W, SDLK_D}));
    EXPECT_TRUE(input.translate(walk, 0.0f, 0.0f, kSensitivity, kWindow).empty())
        << "still held: nothing new";
    BotCommand back;
    back.back = true;
    // Keys missing from the new command are released, so one call carries both the two releases
    // and the new press.
    events = input.translate(back, 0.0f, 0.0f, kSensitivity, kWindow);
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_UP), (std::vector<SDL_Keycode>{SDLK_W, SDLK_D}));
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_DOWN), (std::vector<SDL_Keycode>{SDLK_S}));
    EXPECT_EQ(keysOf(input.releaseAll(kWindow), SDL_EVENT_KEY_UP), (std::vector<SDL_Keycode>{SDLK_S}));
    // These are still the events of the step back, all of them key events; the result of
    // releaseAll() was not stored.
    for (const auto& event : events) {
        EXPECT_TRUE(BotInput::isBotEvent(event));
        EXPECT_FALSE(BotInput::isPlayerInput(event));
        EXPECT_EQ(event.key.windowID, kWindow);
    }
}

TEST(BotInput, TurnsWithRelativeMotionAndLevelsTheView) {
    BotInput input;
    BotCommand face;
    face.faceYaw = 100.0f;
    auto events = input.translate(face, 90.0f, 5.0f, kSensitivity, kWindow);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, SDL_EVENT_MOUSE_MOTION);
    // From yaw 90 to 100 at 0.25 degrees per unit is xrel 40. The pitch of 5 is levelled by the
    // same event with yrel 20, as 5 - 20 * 0.25 = 0.
    EXPECT_NEAR(events[0].motion.xrel * kSensitivity, 10.0f, 1e-3f);
    EXPECT_NEAR(5.0f - events[0].motion.yrel * kSensitivity, 0.0f, 1e-3f);
    EXPECT_TRUE(input.translate(face, 100.0f, 0.0f, kSensitivity, kWindow).empty()) << "already facing";
    face.faceYaw = -170.0f;
    // From 170 to -170 is 20 degrees across the seam; a plain subtraction would turn 340 degrees
    // the other way.
    events = input.translate(face, 170.0f, 0.0f, kSensitivity, kWindow);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].motion.xrel * kSensitivity, 20.0f, 1e-3f) << "the short way round";
}

TEST(BotInput, FirstTurnOfANewCameraIsAlwaysSent) {
    // A new camera looks along -Z while its yaw already says +X; only a motion brings them together.
    BotInput input;
    BotCommand face;
    face.faceYaw = 90.0f;
    // The yaw already matches, yet one motion goes out because it is the first. The same call
    // again sends nothing.
    EXPECT_EQ(input.translate(face, 90.0f, 0.0f, kSensitivity, kWindow).size(), 1u);
    EXPECT_TRUE(input.translate(face, 90.0f, 0.0f, kSensitivity, kWindow).empty());
    input.reset();
    EXPECT_EQ(input.translate(face, 90.0f, 0.0f, kSensitivity, kWindow).size(), 1u);
}

TEST(BotInput, ClicksAndKeyTaps) {
    BotInput input;
    BotCommand command;
    command.swing = true;
    command.use = true;
    command.confirm = true;
    auto events = input.translate(command, 0.0f, 0.0f, kSensitivity, kWindow);
    ASSERT_FALSE(events.empty());
    // E and Return are taps: both go down and up within one call, unlike the walking keys, which
    // stay down while commanded.
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_DOWN), (std::vector<SDL_Keycode>{SDLK_E, SDLK_RETURN}));
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_UP), (std::vector<SDL_Keycode>{SDLK_E, SDLK_RETURN}));
    EXPECT_EQ(
        std::ranges::count_if(events, [](const auto& e) { return e.type == SDL_EVENT_MOUSE_BUTTON_DOWN; }),
        1);
    // An empty command still produces an event, since the pending button release does not depend
    // on what is asked next.
    events = input.translate(BotCommand{}, 0.0f, 0.0f, kSensitivity, kWindow);
    ASSERT_EQ(events.size(), 1u) << "the button comes up on the next frame";
    EXPECT_EQ(events[0].type, SDL_EVENT_MOUSE_BUTTON_UP);
    BotCommand quit;
    quit.quit = true;
    events = input.translate(quit, 0.0f, 0.0f, kSensitivity, kWindow);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, SDL_EVENT_QUIT);
}

TEST(BotInput, RealInputIsRecognised) {
    SDL_Event key = test::keyEvent(SDLK_RETURN);
    key.key.which = 1;
    EXPECT_TRUE(BotInput::isPlayerInput(key));
    key.key.repeat = true;
    EXPECT_FALSE(BotInput::isPlayerInput(key)) << "a repeat follows a press already seen";

    SDL_Event motion{};
    motion.type = SDL_EVENT_MOUSE_MOTION;
    motion.motion.xrel = 3.0f;
    EXPECT_TRUE(BotInput::isPlayerInput(motion));
    // The type alone does not decide; motion counts only if the mouse has moved.
    motion.motion.xrel = 0.0f;
    EXPECT_FALSE(BotInput::isPlayerInput(motion)) << "a zero move is nobody's hand";

    EXPECT_FALSE(BotInput::isPlayerInput(test::keyEvent(SDLK_UNKNOWN, false)));
    SDL_Event window{};
    window.type = SDL_EVENT_WINDOW_FOCUS_GAINED;
    EXPECT_FALSE(BotInput::isPlayerInput(window));
}

// The bot plays through the player's bindings: its events must press what the game listens to.
TEST(BotInput, PressesTheBoundKeys) {
    // The other actions keep their defaults. Only the three rebound keys may appear below, so a
    // hard-coded W, E or Return would fail.
    Bindings bindings = Bindings::defaults();
    bindings.bindKey(Action::Forward, SDLK_UP);
    bindings.bindKey(Action::Interact, SDLK_F);
    bindings.bindKey(Action::Confirm, SDLK_SPACE);
    BotInput input(bindings);
    BotCommand command;
    command.forward = true;
    command.use = true;
    command.confirm = true;
    const auto events = input.translate(command, 0.0f, 0.0f, kSensitivity, kWindow);
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_DOWN), (std::vector<SDL_Keycode>{SDLK_UP, SDLK_F, SDLK_SPACE}));
    // The up arrow is missing here because forward is held, not tapped.
    EXPECT_EQ(keysOf(events, SDL_EVENT_KEY_UP), (std::vector<SDL_Keycode>{SDLK_F, SDLK_SPACE}));
}

} // namespace

} // namespace mirefell
