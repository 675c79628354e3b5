/*
 * Checks the arithmetic that turns player input into movement, and the health rules that decide
 * whether the game is over. Key and stick events first fill a MovementKeys, which the walk and fly
 * functions then combine with a direction basis, a speed and a time step. Walking uses a
 * two-vector ground basis and adds a constant downward press, while flying uses three vectors and
 * adds none. Health goes through publishPlayerHealth, which returns the clamped value and also
 * writes it, with the game-over flag, into the shared GameStatus.
 */
#include "actors/PlayerMotion.hpp"
#include "TestNames.hpp"
#include "controls/Bindings.hpp"
#include "flow/GameStatus.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mirefell {

namespace {

// The order matters: forward first, then right, and in the full basis up as the third.
const std::array<glm::vec3, 2> kGround{glm::vec3{0, 0, -1}, glm::vec3{1, 0, 0}};
const std::array<glm::vec3, 3> kBasis{glm::vec3{0, 0, -1}, glm::vec3{1, 0, 0}, glm::vec3{0, 1, 0}};

TEST(PlayerMotion, KeysMapToDirections) {
    MovementKeys keys;
    EXPECT_TRUE(applyMovementKey(keys, Bindings::standard(), SDLK_W, true));
    EXPECT_TRUE(applyMovementKey(keys, Bindings::standard(), SDLK_D, true));
    EXPECT_TRUE(applyMovementKey(keys, Bindings::standard(), SDLK_SPACE, true));
    EXPECT_TRUE(applyMovementKey(keys, Bindings::standard(), SDLK_LCTRL, true));
    // The result tells whether the key is bound to a movement; E is not, so it is refused.
    EXPECT_FALSE(applyMovementKey(keys, Bindings::standard(), SDLK_E, true));
    // Held keys add up, and opposite ones such as up and down may be set together; they cancel
    // only when the displacement is computed.
    EXPECT_TRUE(keys.forward && keys.right && keys.up && keys.down);
    EXPECT_FALSE(keys.back || keys.left);
    applyMovementKey(keys, Bindings::standard(), SDLK_W, false);
    EXPECT_FALSE(keys.forward);
}

TEST(PlayerMotion, OppositeKeysCancelAndDiagonalsAreNotFaster) {
    MovementKeys keys{.forward = true, .back = true};
    glm::vec3 none = walkDisplacement(keys, kGround, 7.0f, 0.1f);
    // Forward and back sum to a zero vector, which has no direction to normalise; dividing by its
    // length would give NaN and fail this comparison.
    EXPECT_EQ(none, glm::vec3(0.0f, -0.05f, 0.0f));

    MovementKeys diagonal{.forward = true, .right = true};
    glm::vec3 d = walkDisplacement(diagonal, kGround, 7.0f, 0.1f);
    // The full step is 7 * 0.1 = 0.7; adding the two directions without limiting the length would
    // give about 0.99.
    EXPECT_NEAR(glm::length(glm::vec2{d.x, d.z}), 0.7f, 1e-6f);
    EXPECT_GT(d.x, 0.0f);
    EXPECT_LT(d.z, 0.0f);
    EXPECT_FLOAT_EQ(d.y, -0.05f); // the floor press does not scale with dt
    EXPECT_FLOAT_EQ(walkDisplacement(diagonal, kGround, 7.0f, 0.001f).y, -0.05f);
}

TEST(PlayerMotion, LeftStickAxesFillTheStick) {
    MovementKeys keys;
    EXPECT_TRUE(applyMovementAxis(keys, SDL_GAMEPAD_AXIS_LEFTX, 32767));
    EXPECT_TRUE(applyMovementAxis(keys, SDL_GAMEPAD_AXIS_LEFTY, -16384));
    EXPECT_FALSE(applyMovementAxis(keys, SDL_GAMEPAD_AXIS_RIGHTX, 32767));
    EXPECT_FALSE(applyMovementAxis(keys, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767));
    // The exact comparison fits each side being scaled by its own extreme: 32767 / 32767 = 1 and
    // -16384 / 32768 = -0.5. The refused axes leave the stick as it was.
    EXPECT_EQ(keys.stick, glm::vec2(1.0f, -0.5f));
}

struct StickWalkCase {
    std::string name;
    MovementKeys keys;
    glm::vec2 expectedXz; // for speed 10 and dt 0.1 on the -Z / +X ground basis
};

class StickWalk : public testing::TestWithParam<StickWalkCase> {};

TEST_P(StickWalk, WalksAtTheDeflectionsShareOfTheSpeed) {
    const StickWalkCase& c = GetParam();
    const glm::vec3 d = walkDisplacement(c.keys, kGround, 10.0f, 0.1f);
    EXPECT_NEAR(d.x, c.expectedXz.x, 1e-5f) << c.name;
    // The expected pair is a vec2, so its y member holds the movement along world z.
    EXPECT_NEAR(d.z, c.expectedXz.y, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(d.y, kFloorPress);
}

// A full deflection moves 10 * 0.1 = 1 unit. The dead zone goes by the stick's length: (0.1, 0.15)
// is about 0.18 long, under 0.2, though neither axis alone shows how close it is. Key and stick
// are added before the limit, so forward twice is cut from 2 to 1, and opposite ones give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickWalk,
    testing::Values(
        StickWalkCase{"FullUpWalksForward", {.stick = {0.0f, -1.0f}}, {0.0f, -1.0f}},
        // 0.6 deflection is halfway between the 0.2 dead zone and full.
        StickWalkCase{"HalfRightWalksRightAtHalfSpeed", {.stick = {0.6f, 0.0f}}, {0.5f, 0.0f}},
        StickWalkCase{"InsideTheDeadZoneStands", {.stick = {0.1f, 0.15f}}, {0.0f, 0.0f}},
        StickWalkCase{"RestingStickKeepsTheKeys", {.forward = true, .stick = {0.1f, 0.0f}}, {0.0f, -1.0f}},
        StickWalkCase{
            "KeyAndStickTogetherAreNotFaster", {.forward = true, .stick = {0.0f, -1.0f}}, {0.0f, -1.0f}},
        StickWalkCase{"StickAgainstTheKeyCancels", {.back = true, .stick = {0.0f, -1.0f}}, {0.0f, 0.0f}}),
    [](const testing::TestParamInfo<StickWalkCase>& info) { return info.param.name; });

TEST(PlayerMotion, FlyingUsesTheFullBasis) {
    MovementKeys keys{.up = true};
    // Speed 7 for half a second gives 3.5 straight up, with no floor press taken off.
    EXPECT_EQ(flyDisplacement(keys, kBasis, 7.0f, 0.5f), glm::vec3(0.0f, 3.5f, 0.0f));
    EXPECT_EQ(flyDisplacement(MovementKeys{}, kBasis, 7.0f, 0.5f), glm::vec3(0.0f));
    MovementKeys sink{.back = true, .down = true};
    glm::vec3 d = flyDisplacement(sink, kBasis, 7.0f, 0.5f);
    // Two directions share one step: back and down each get 3.5 / sqrt(2), about 2.47.
    EXPECT_NEAR(glm::length(d), 3.5f, 1e-5f);
    EXPECT_GT(d.z, 0.0f);
    EXPECT_LT(d.y, 0.0f);
}

TEST(PlayerMotion, AnchorsHangBesideTheEye) {
    glm::vec3 eye{0.0f, 1.8f, 0.0f};
    glm::vec3 sword = swordAnchorPosition(eye, kBasis);
    glm::vec3 light = lightAnchorPosition(eye, kBasis);
    // From the eye, the sword is 1 forward, 0.5 right and 0.3 down; the light is 0.5 forward, 0.25
    // left and 0.05 down.
    EXPECT_NEAR(glm::distance(sword, glm::vec3(0.5f, 1.5f, -1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(light, glm::vec3(-0.25f, 1.75f, -0.5f)), 0.0f, 1e-6f);
}

struct HealthCase {
    float start;
    float change;
    float expected;
    bool gameOver;
};

class PlayerHealth : public testing::TestWithParam<HealthCase> {};

TEST_P(PlayerHealth, ClampsAndPublishes) {
    const auto& c = GetParam();
    GameStatus status;
    // The sum goes in unclamped, so 0.2 - 0.3 = -0.1 must come back as 0 and 0.8 + 0.5 = 1.3 as 1.
    float health = publishPlayerHealth(status, c.start + c.change);
    EXPECT_FLOAT_EQ(health, c.expected);
    EXPECT_FLOAT_EQ(status.playerHealth, c.expected);
    EXPECT_EQ(status.gameOver, c.gameOver);
}

// The game is over at exactly 0, not merely near it: 0.001 still counts as alive.
INSTANTIATE_TEST_SUITE_P(Table, PlayerHealth,
                         testing::Values(HealthCase{0.2f, -0.3f, 0.0f, true},
                                         HealthCase{0.8f, 0.5f, 1.0f, false},
                                         HealthCase{1.0f, -0.1f, 0.9f, false},
                                         HealthCase{0.0f, 0.001f, 0.001f, false},
                                         HealthCase{0.1f, -0.1f, 0.0f, true}),
                         [](const auto& info) {
                             // Test names must be unique and cannot hold a minus sign or a decimal
                             // point, so the numbers are converted first.
                             return "From" + test::nameFromNumber(info.param.start) + "_By" +
                                    test::nameFromNumber(info.param.change);
                         });

TEST(GameStatus, HealingAtZeroClearsGameOver) {
    GameStatus status;
    publishPlayerHealth(status, 0.0f);
    EXPECT_TRUE(status.gameOver);
    // The flag follows the latest published health and does not latch: one healing update lifts 0
    // to 0.001 and clears it.
    publishPlayerHealth(status, 0.0f + healingAmount(1.0f));
    EXPECT_FALSE(status.gameOver);
}

// A new game starts at full health, neither lost nor won, and keeps what the keys I and O switched.
TEST(GameStatus, ANewGameKeepsOnlyTheSwitches) {
    // Both outcomes and both switches start out set, so the test can tell what the reset clears
    // from what it leaves alone.
    GameStatus status{
        .playerHealth = 0.0f, .gameOver = true, .victory = true, .freeFly = true, .viewToggle = true};
    EXPECT_TRUE(status.ended());
    resetForNewGame(status);
    EXPECT_FLOAT_EQ(status.playerHealth, 1.0f);
    EXPECT_FALSE(status.gameOver);
    EXPECT_FALSE(status.victory);
    EXPECT_FALSE(status.ended());
    EXPECT_TRUE(status.freeFly);
    EXPECT_TRUE(status.viewToggle);
}

TEST(HealingPool, HealsPerUpdateWithinItsRadius) {
    float healed = 0.0f;
    for (int i = 0; i < 60; ++i) {
        healed += healingAmount(1.0f);
    }
    // The amount is per call, with no time step involved: 60 calls of 0.001 give 0.06, with a
    // tolerance for the rounding of the sum.
    EXPECT_NEAR(healed, 0.06f, 1e-6f);
    EXPECT_FLOAT_EQ(healingAmount(1.15f), 0.001f);
    // Healing does not fade towards the edge: 1.15 still gives the full 0.001, and 1.2 gives
    // nothing.
    EXPECT_EQ(healingAmount(1.2f), 0.0f);
}

} // namespace

} // namespace mirefell
