/*
 * Checks the bot's steering and fighting decisions as plain function calls, with no game running.
 * The steering tests pin down the yaw convention and the keys pressed for a direction; the fight
 * tests fill a BotView and an EnemyView by hand and look at the BotCommand that fightStep()
 * returns. Ground directions are (x, z) pairs and yaws are in degrees.
 */
#include "autoplay/CombatTactics.hpp"
#include "autoplay/Steering.hpp"

#include <gtest/gtest.h>

namespace {

struct YawCase {
    const char* name;
    glm::vec2 direction;
    float yaw;
};

class YawTowards : public testing::TestWithParam<YawCase> {};

// The camera looks along (sin yaw, 0, -cos yaw): yaw 90 is +X, 0 is -Z.
TEST_P(YawTowards, MatchesTheCameraFront) {
    const auto& c = GetParam();
    // Compared through yawDifference(), so that equal headings written differently, such as -90
    // and 270, still match.
    EXPECT_NEAR(autoplay::yawDifference(autoplay::yawTowards(c.direction), c.yaw), 0.0f, 1e-3f);
    const glm::vec2 front = autoplay::groundFront(c.yaw);
    // The dot product of two unit vectors is 1 only when they point the same way; {1, 1} has to be
    // normalised first.
    EXPECT_NEAR(glm::dot(front, glm::normalize(c.direction)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, YawTowards,
                         testing::Values(YawCase{"PlusX", {1, 0}, 90.0f}, YawCase{"MinusZ", {0, -1}, 0.0f},
                                         YawCase{"PlusZ", {0, 1}, 180.0f}, YawCase{"MinusX", {-1, 0}, -90.0f},
                                         YawCase{"Diagonal", {1, 1}, 135.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Steering, YawDifferenceTakesTheShortWayRound) {
    // The result is the turn from the first yaw to the second: 350 to 10 crosses 0 and gives +20,
    // not -340. Whole turns drop out, and a half turn from 0 to 180 comes out as +180.
    EXPECT_FLOAT_EQ(autoplay::yawDifference(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(autoplay::yawDifference(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(autoplay::yawDifference(90.0f + 720.0f, 90.0f), 0.0f);
    EXPECT_FLOAT_EQ(autoplay::yawDifference(0.0f, 180.0f), 180.0f);
}

TEST(Steering, KeysTowardADirection) {
    // The same command goes through all four calls, so the checks also require keys from an
    // earlier call to be released: forward, pressed first, must be up in the second.
    BotCommand command;
    autoplay::pressKeysToward(command, 90.0f, {1, 0}); // straight ahead
    EXPECT_TRUE(command.forward && !command.back && !command.left && !command.right);
    autoplay::pressKeysToward(command, 90.0f, {-1, 0});
    EXPECT_TRUE(command.back && !command.forward);
    autoplay::pressKeysToward(command, 90.0f, {0, 1}); // +Z is the right of a player looking along +X
    EXPECT_TRUE(command.right && !command.left && !command.forward);
    // At yaw 90, -Z lies to the left, so this diagonal needs two keys at once.
    autoplay::pressKeysToward(command, 90.0f, {1, -1});
    EXPECT_TRUE(command.forward && command.left);
}

TEST(Steering, StepAwayAvoidsUnwalkableGround) {
    BotCommand command;
    // Looking along +X at a threat ahead; straight back (-X) is a wall, so back and to one side.
    auto walkable = [](glm::vec2 p) { return p.x > -0.5f; };
    autoplay::pressKeysAwayFrom(command, 90.0f, {0, 0}, {2, 0}, 1.0f, walkable);
    EXPECT_FALSE(command.forward);
    // Either side will do, as the walkable rule looks at x alone and treats both alike.
    EXPECT_TRUE(command.left || command.right);
    // Without a walkable rule no ground is ruled out, so the plain step back is expected and the
    // side key must be up again.
    autoplay::pressKeysAwayFrom(command, 90.0f, {0, 0}, {2, 0}, 1.0f, nullptr);
    EXPECT_TRUE(command.back && !command.left && !command.right);
}

// One situation and the keys expected for it. The table fills the fields by position, so a new
// field or another order means changing every row.
struct FightCase {
    const char* name;
    float distance;
    bool staggered;
    bool attacking;
    float attackTimer;
    bool boss;
    bool swinging;
    // expected
    bool forward;
    bool back;
    bool swing;
};

class FightStep : public testing::TestWithParam<FightCase> {};

TEST_P(FightStep, FollowsTheStaggerAndWindUpRules) {
    const auto& c = GetParam();
    // The view's enemy list stays empty, so the decision rests on the enemy passed in. It stands
    // on +X from a player at the origin, which is why the expected yaw starts from 90.
    BotView view;
    view.player = {0, 0, 0};
    view.swinging = c.swinging;
    EnemyView enemy;
    enemy.position = {c.distance, 0, 0};
    enemy.boss = c.boss;
    enemy.staggered = c.staggered;
    enemy.attacking = c.attacking;
    enemy.attackTimer = c.attackTimer;
    enemy.stopDistance = c.boss ? 3.0f : 1.5f;
    enemy.attackRange = c.boss ? 5.0f : 3.0f;
    const BotCommand command = autoplay::fightStep(view, enemy, nullptr);
    // An assertion that ends the test, since the next line dereferences faceYaw.
    ASSERT_TRUE(command.faceYaw);
    EXPECT_NEAR(*command.faceYaw, 90.0f + autoplay::CombatTuning{}.aimOffset, 1e-3f)
        << "faces the enemy, the blade's side on it";
    EXPECT_EQ(command.forward, c.forward);
    EXPECT_EQ(command.back, c.back);
    EXPECT_EQ(command.swing, c.swing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FightStep,
    testing::Values(
        FightCase{"FarEnemyIsApproached", 4.0f, false, false, 2.0f, false, false, true, false, false},
        FightCase{"InReachSwings", 1.5f, false, false, 2.0f, false, false, false, false, true},
        FightCase{"NoSecondSwingWhileSwinging", 1.5f, false, false, 2.0f, false, true, false, false, false},
        FightCase{"StaggeredWithinStopDistanceBacksOff", 1.5f, true, false, 2.0f, false, false, false, true,
                  false},
        FightCase{"StaggeredBeyondStopDistanceWaits", 2.2f, true, false, 2.0f, false, false, false, false,
                  false},
        FightCase{"EndingWindUpIsDodged", 1.5f, false, true, 0.3f, false, false, false, true, false},
        FightCase{"EarlyWindUpIsIgnored", 1.5f, false, true, 1.5f, false, false, false, false, true},
        FightCase{"PendingWindUpIsWaitedOutNearby", 4.0f, false, true, 0.3f, false, false, false, false,
                  false},
        FightCase{"WindUpFarAwayIsNoThreat", 6.0f, false, true, 0.3f, false, false, true, false, false},
        FightCase{"BossIsDodgedEarlier", 1.8f, false, true, 0.9f, true, false, false, true, false},
        FightCase{"StaggeredBossNeedsMoreRoom", 3.2f, true, false, 2.0f, true, false, false, true, false},
        FightCase{"TooCloseBacksOffAndSwings", 0.3f, false, false, 2.0f, false, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(FightStepOthers, AnyEnemysEndingWindUpIsDodged) {
    BotView view;
    EnemyView target;
    // Each enemy gets an id of its own, which stays the same in the copies that view.enemies
    // holds.
    target.id = &target;
    target.position = {1.5f, 0, 0};
    EnemyView flank;
    flank.id = &flank;
    flank.position = {0, 0, 2.5f};
    flank.attacking = true;
    flank.attackTimer = 0.2f;
    view.enemies = {target, flank};
    BotCommand command = autoplay::fightStep(view, target, nullptr);
    EXPECT_FALSE(command.swing) << "the flanking enemy's hit comes first";
    // Which way to dodge is left open; some movement key must be down.
    EXPECT_TRUE(command.moves());
    // Changes the copy inside the view, because moving flank itself would no longer reach
    // fightStep().
    view.enemies[1].position = {0, 0, 6.0f};
    command = autoplay::fightStep(view, target, nullptr);
    EXPECT_TRUE(command.swing) << "out of its range it is no threat";
}

} // namespace
