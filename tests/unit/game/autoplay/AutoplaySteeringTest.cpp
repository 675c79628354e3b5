#include "actors/EnemyKinds.hpp"
#include "autoplay/CombatTactics.hpp"
#include "autoplay/Steering.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace mirefell {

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
    EXPECT_NEAR(autoplay::yawDifference(autoplay::yawTowards(c.direction), c.yaw), 0.0f, 1e-3f);
    const glm::vec2 front = autoplay::groundFront(c.yaw);
    EXPECT_NEAR(glm::dot(front, glm::normalize(c.direction)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, YawTowards,
                         testing::Values(YawCase{"PlusX", {1, 0}, 90.0f}, YawCase{"MinusZ", {0, -1}, 0.0f},
                                         YawCase{"PlusZ", {0, 1}, 180.0f}, YawCase{"MinusX", {-1, 0}, -90.0f},
                                         YawCase{"Diagonal", {1, 1}, 135.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Steering, YawDifferenceTakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(autoplay::yawDifference(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(autoplay::yawDifference(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(autoplay::yawDifference(90.0f + 720.0f, 90.0f), 0.0f);
    EXPECT_FLOAT_EQ(autoplay::yawDifference(0.0f, 180.0f), 180.0f);
}

TEST(Steering, KeysTowardADirection) {
    BotCommand command;
    autoplay::pressKeysToward(command, 90.0f, {1, 0}); // straight ahead
    EXPECT_TRUE(command.forward && !command.back && !command.left && !command.right);
    autoplay::pressKeysToward(command, 90.0f, {-1, 0});
    EXPECT_TRUE(command.back && !command.forward);
    autoplay::pressKeysToward(command, 90.0f, {0, 1}); // +Z is the right of a player looking along +X
    EXPECT_TRUE(command.right && !command.left && !command.forward);
    autoplay::pressKeysToward(command, 90.0f, {1, -1});
    EXPECT_TRUE(command.forward && command.left);
}

TEST(Steering, StepAwayAvoidsUnwalkableGround) {
    BotCommand command;
    // Looking along +X at a threat ahead; straight back (-X) is a wall, so back and to one side.
    auto walkable = [](glm::vec2 p) { return p.x > -0.5f; };
    autoplay::pressKeysAwayFrom(command, 90.0f, {0, 0}, {2, 0}, 1.0f, walkable);
    EXPECT_FALSE(command.forward);
    EXPECT_TRUE(command.left || command.right);
    autoplay::pressKeysAwayFrom(command, 90.0f, {0, 0}, {2, 0}, 1.0f, nullptr);
    EXPECT_TRUE(command.back && !command.left && !command.right);
}

struct EscapeCase {
    const char* name;
    std::vector<autoplay::Threat> threats;
    // WallBehind: no ground at x < -0.1 (not even a diagonal step back); WallNear: none at x < -0.6.
    enum class Ground { Open, WallBehind, WallNear, None } ground;
    // expected: the step's direction has these signs along x and z (0: no movement that way)
    int x;
    int z;
};

class EscapeAll : public testing::TestWithParam<EscapeCase> {};

// The player at the origin looks along +X (yaw 90), so W is +X and D is +Z.
TEST_P(EscapeAll, StepsOutOfEveryRangeAtOnce) {
    const auto& c = GetParam();
    using Ground = EscapeCase::Ground;
    auto walkable = [&c](glm::vec2 p) {
        switch (c.ground) {
        case Ground::Open:
            return true;
        case Ground::WallBehind:
            return p.x > -0.1f;
        case Ground::WallNear:
            return p.x > -0.6f;
        case Ground::None:
            return false;
        }
        return false;
    };
    BotCommand command;
    autoplay::pressKeysAwayFromAll(command, 90.0f, {0, 0}, c.threats, 1.0f, walkable);
    const int x = (command.forward ? 1 : 0) - (command.back ? 1 : 0);
    const int z = (command.right ? 1 : 0) - (command.left ? 1 : 0);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(z, c.z);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapeAll,
    testing::Values(
        EscapeCase{"NoThreatPressesNothing", {}, EscapeCase::Ground::Open, 0, 0},
        EscapeCase{"OneAheadBacksOff", {{{2, 0}, 3.0f}}, EscapeCase::Ground::Open, -1, 0},
        // Straight away from the one ahead walks into the one behind: go sideways, to the roomier side.
        EscapeCase{"AheadAndBehindGoesSideways",
                   {{{2, 0}, 3.0f}, {{-2, 0.5f}, 3.0f}},
                   EscapeCase::Ground::Open,
                   0,
                   -1},
        // Nearer in metres but with the shorter reach: the boss at 3.5 is the one to leave.
        EscapeCase{"TheLongerRangeCountsMore",
                   {{{0.3f, -2.5f}, 3.0f}, {{0.3f, 3.5f}, 5.0f}},
                   EscapeCase::Ground::Open,
                   -1,
                   -1},
        EscapeCase{"WallBehindGoesToTheSide", {{{2, 0.2f}, 3.0f}}, EscapeCase::Ground::WallBehind, 0, -1},
        // Half a step back the wall stops it; along the diagonal the way out is longer than sideways.
        EscapeCase{"WallNearIsSkirtedDiagonally", {{{2, 0.2f}, 3.0f}}, EscapeCase::Ground::WallNear, -1, -1},
        EscapeCase{"NoGroundAnywhereBacksOff", {{{2, 0}, 3.0f}}, EscapeCase::Ground::None, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FightCase {
    const char* name;
    float distance;
    bool staggered;
    bool attacking;
    float attackTimer;
    const EnemyKind* kind;
    bool swinging;
    // expected
    bool forward;
    bool back;
    bool swing;
};

class FightStep : public testing::TestWithParam<FightCase> {};

TEST_P(FightStep, FollowsTheStaggerAndWindUpRules) {
    const auto& c = GetParam();
    BotView view;
    view.player = {0, 0, 0};
    view.swinging = c.swinging;
    EnemyView enemy;
    enemy.position = {c.distance, 0, 0};
    enemy.winsGame = c.kind->deathWinsGame;
    enemy.staggered = c.staggered;
    enemy.attacking = c.attacking;
    enemy.attackTimer = c.attackTimer;
    enemy.stopDistance = c.kind->stats.stopDistance;
    enemy.attackRange = c.kind->stats.attackRange;
    const BotCommand command = autoplay::fightStep(view, enemy, nullptr);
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
        FightCase{"FarEnemyIsApproached", 4.0f, false, false, 2.0f, &ghoulKind(), false, true, false, false},
        FightCase{"InReachSwings", 1.5f, false, false, 2.0f, &ghoulKind(), false, false, false, true},
        FightCase{"NoSecondSwingWhileSwinging", 1.5f, false, false, 2.0f, &ghoulKind(), true, false, false,
                  false},
        FightCase{"StaggeredWithinStopDistanceBacksOff", 1.5f, true, false, 2.0f, &ghoulKind(), false, false,
                  true, false},
        FightCase{"StaggeredBeyondStopDistanceWaits", 2.2f, true, false, 2.0f, &ghoulKind(), false, false,
                  false, false},
        FightCase{"StaggeredOutOfAggroRangeIsApproached", 7.2f, true, false, 2.0f, &ghoulKind(), false, true,
                  false, false},
        FightCase{"StaggeredBossOutOfAggroRangeIsApproached", 7.0f, true, false, 2.0f, &bossKind(), false,
                  true, false, false},
        FightCase{"EndingWindUpIsDodged", 1.5f, false, true, 0.3f, &ghoulKind(), false, false, true, false},
        FightCase{"EarlyWindUpIsIgnored", 1.5f, false, true, 1.5f, &ghoulKind(), false, false, false, true},
        FightCase{"PendingWindUpIsWaitedOutNearby", 4.5f, false, true, 0.3f, &ghoulKind(), false, false,
                  false, false},
        // It keeps coming while it winds up: where it will be when the blow falls is what counts.
        FightCase{"ApproachingWindUpIsLeftEarly", 4.0f, false, true, 0.3f, &ghoulKind(), false, false, true,
                  false},
        FightCase{"WindUpFarAwayIsNoThreat", 6.0f, false, true, 0.3f, &ghoulKind(), false, true, false,
                  false},
        FightCase{"BossIsDodgedEarlier", 1.8f, false, true, 1.1f, &bossKind(), false, false, true, false},
        FightCase{"StaggeredBossNeedsMoreRoom", 3.2f, true, false, 2.0f, &bossKind(), false, false, true,
                  false},
        FightCase{"TooCloseBacksOffAndSwings", 0.3f, false, false, 2.0f, &ghoulKind(), false, false, true,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST(FightStepOthers, AnyEnemysEndingWindUpIsDodged) {
    BotView view;
    EnemyView target;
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
    EXPECT_TRUE(command.moves());
    view.enemies[1].position = {0, 0, 6.0f};
    command = autoplay::fightStep(view, target, nullptr);
    EXPECT_TRUE(command.swing) << "out of its range it is no threat";
}

} // namespace

} // namespace mirefell
