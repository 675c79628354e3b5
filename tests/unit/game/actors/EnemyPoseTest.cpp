#include "actors/EnemyPose.hpp"
#include "actors/EnemyAnimator.hpp"
#include "actors/EnemyBrain.hpp"
#include "actors/EnemyKinds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace mirefell;

// A point of a part, carried by the part's pose matrix into the figure's model space.
glm::vec3 posed(const EnemyPose& pose, EnemyPart part, const glm::vec3& point) {
    return glm::vec3(pose[partIndex(part)] * glm::vec4(point, 1.0f));
}

using KindCase = const EnemyKind*;

const KindCase kKinds[] = {&ghoulKind(), &bossKind()};

std::string kindName(const testing::TestParamInfo<KindCase>& info) {
    return std::string(info.param->name);
}

class EnemyGaitTest : public testing::TestWithParam<KindCase> {};

// The stride measured from the pose (how far a sole travels under the hip, twice per cycle) times the
// cadence the enemy walks at (its speed over the stride it assumes) is its speed: the feet keep pace
// with the ground. And through the half cycle a foot is planted, its world position stays put.
TEST_P(EnemyGaitTest, StrideTimesCadenceIsTheGroundSpeedAndThePlantedFootStays) {
    const EnemyKind& kind = *GetParam();
    const EnemyGait& gait = kind.gait;
    const float speed = kind.stats.speed;
    const float cadence = speed / enemyStrideLength(gait); // cycles per second

    float front = 1e9f;
    float back = -1e9f;
    constexpr int kSamples = 400;
    for (int i = 0; i < kSamples; ++i) {
        const EnemyMotion motion{.walkPhase = static_cast<float>(i) / kSamples, .walkWeight = 1.0f};
        const float z = posed(enemyPose(motion, gait), EnemyPart::LegLeft, kEnemySoleLeft).z * gait.scale;
        front = std::min(front, z);
        back = std::max(back, z);
    }
    const float stride = 2.0f * (back - front);
    EXPECT_NEAR(stride * cadence, speed, 0.05f * speed) << "stride " << stride << " cadence " << cadence;

    // The left foot is planted while it passes from front to back: phases 0.25 to 0.75. The body walks
    // towards -Z at its speed.
    const float plantedTime = 0.5f / cadence;
    float least = 1e9f;
    float most = -1e9f;
    for (int i = 0; i <= 40; ++i) {
        const float t = plantedTime * static_cast<float>(i) / 40.0f;
        const EnemyMotion motion{.walkPhase = 0.25f + t * cadence, .walkWeight = 1.0f};
        const glm::vec3 sole =
            posed(enemyPose(motion, gait), EnemyPart::LegLeft, kEnemySoleLeft) * gait.scale;
        const float worldZ = sole.z - speed * t;
        least = std::min(least, worldZ);
        most = std::max(most, worldZ);
        EXPECT_NEAR(sole.y, 0.0f, 0.03f * gait.scale) << "the planted sole leaves the floor at " << t << " s";
    }
    EXPECT_LT(most - least, 0.05f * stride) << "the planted foot slides";
}

// Standing, nothing but the breathing moves: the legs are still.
TEST_P(EnemyGaitTest, StandingLegsDoNotMove) {
    const EnemyGait& gait = GetParam()->gait;
    const EnemyMotion first{.time = 0.0f, .walkPhase = 0.1f, .walkWeight = 0.0f};
    const EnemyMotion later{.time = 1.3f, .walkPhase = 0.6f, .walkWeight = 0.0f};
    for (EnemyPart leg : {EnemyPart::LegLeft, EnemyPart::LegRight}) {
        EXPECT_EQ(enemyPose(first, gait)[partIndex(leg)], enemyPose(later, gait)[partIndex(leg)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyGaitTest, testing::ValuesIn(kKinds), kindName);

class EnemyClubTest : public testing::TestWithParam<KindCase> {};

// Player in range from the start: the first wind-up lasts 2 s, the later ones the kind's cooldown
// (2 s, the boss 3 s). Through each, the club only rises, and it is fully up before the blow.
TEST_P(EnemyClubTest, TheClubIsFullyRaisedBeforeEveryBlowResolves) {
    const EnemyKind& kind = *GetParam();
    EnemyBrain brain(kind);
    EnemyAnimator animator(kind);
    const glm::vec3 toPlayer{0.0f, 0.0f, -1.0f}; // inside the stop distance and the attack range
    brain.update(0.0f, toPlayer);                // alerted

    const EnemyGait& gait = kind.gait;
    const EnemyMotion raised{.windUp = 1.0f};
    const float raisedHeight = posed(enemyPose(raised, gait), EnemyPart::ArmRight, kEnemyClubTip).y;
    EXPECT_GT(raisedHeight, enemyPivot(EnemyPart::Head).y) << "the raised club is above the shoulders";

    constexpr float kDt = 1.0f / 64.0f;
    float previous = -1e9f;
    float previousTurn = -1e9f;
    int blows = 0;
    float windUpStart = 0.0f;
    for (float time = 0.0f; blows < 3 && time < 12.0f; time += kDt) {
        const bool hits = brain.update(kDt, toPlayer).hitsPlayer;
        if (hits) {
            // The last pose before the blow is the one the player saw coming.
            EXPECT_GE(previous, 0.99f * raisedHeight)
                << "blow " << blows << " after a wind-up of " << time - windUpStart << " s";
            ++blows;
            windUpStart = time;
        }
        animator.advance(kDt, brain, 0.0f, false);
        const EnemyPose pose = animator.pose();
        const float height = posed(pose, EnemyPart::ArmRight, kEnemyClubTip).y;
        // The club turns up and over about the shoulder: its turn only grows through the wind-up (the
        // breathing may still sway it by a hair while it starts to rise).
        const glm::vec3 arm = posed(pose, EnemyPart::ArmRight, kEnemyClubTip) -
                              posed(pose, EnemyPart::ArmRight, enemyPivot(EnemyPart::ArmRight));
        const float turn = std::atan2(arm.y, -arm.z);
        if (!hits && brain.isAttacking() && animator.getMotion().sinceBlow > 0.5f) {
            EXPECT_GE(turn, previousTurn - 1e-3f) << "the club sinks during the wind-up at " << time << " s";
        }
        previousTurn = turn;
        const float sinceBlow = animator.getMotion().sinceBlow;
        if (sinceBlow >= 0.1f && sinceBlow < 0.1f + kDt) {
            EXPECT_LT(height, raisedHeight - 0.5f) << "the blow does not swing the club down";
        }
        previous = height;
    }
    EXPECT_EQ(blows, 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyClubTest, testing::ValuesIn(kKinds), kindName);

// Upright at the moment of death, lying on the floor once the fall is over, sunk out of sight in the end.
TEST(EnemyDeathPose, FallsOverInTheFallTimeAndSinksBelowTheFloor) {
    const EnemyGait& gait = ghoulKind().gait;
    EnemyAnimator animator(ghoulKind());
    animator.struck(true); // the killing blow's recoil is in the first moments of the fall
    animator.consumeHitStop(kHitStopTime);
    float sinceDeath = 0.0f;
    auto at = [&](float time) {
        for (; sinceDeath < time - 1e-6f; sinceDeath += 1.0f / 64.0f) {
            animator.advanceDeath(1.0f / 64.0f);
        }
        return animator.pose();
    };
    const glm::vec3 crown{0.0f, 1.98f, 0.0f};

    EXPECT_GT(posed(at(0.0f), EnemyPart::Head, crown).y, 1.7f);
    const EnemyPose lying = at(gait.fallTime);
    EXPECT_LT(posed(lying, EnemyPart::Head, crown).y, 0.45f) << "the head is down";
    const glm::vec3 torsoUp = glm::normalize(glm::vec3(lying[partIndex(EnemyPart::Torso)][1]));
    EXPECT_LT(std::abs(torsoUp.y), 0.05f) << "the torso lies flat";
    EXPECT_LT(glm::distance(posed(lying, EnemyPart::Head, crown),
                            posed(at(gait.sinkStart - 0.02f), EnemyPart::Head, crown)),
              1e-4f)
        << "it lies still before it sinks";

    const EnemyPose sunk = at(gait.deathTime());
    for (std::size_t part = 0; part < kEnemyPartCount; ++part) {
        const auto which = static_cast<EnemyPart>(part);
        EXPECT_LT(posed(sunk, which, enemyPivot(which)).y, 0.0f) << kEnemyPartNames[part] << " still shows";
    }
    EXPECT_LT(posed(sunk, EnemyPart::ArmRight, kEnemyClubTip).y, 0.0f) << "the club still shows";
    EXPECT_TRUE(animator.isGone());
}

// The walk's phase follows the ground the body covered, not the clock: a quarter stride walked is a
// quarter cycle however long it took, standing still leaves the feet where they are, and a body
// knocked back steps backwards. A phase advanced by time would slide the feet at any other speed.
struct StrideCase {
    const char* name;
    float strides; // ground covered along the facing, in stride lengths
    float dt;
    float expectedPhase;
};

class EnemyStrideTest : public testing::TestWithParam<StrideCase> {};

TEST_P(EnemyStrideTest, PhaseAdvancesByTheDistanceWalked) {
    const StrideCase& c = GetParam();
    const EnemyKind& kind = bossKind(); // a stride other than the ghoul's, so a hard-coded one fails
    EnemyAnimator animator(kind);
    const EnemyBrain brain(kind);
    animator.advance(c.dt, brain, c.strides * enemyStrideLength(kind.gait), c.strides != 0.0f);
    EXPECT_NEAR(animator.getMotion().walkPhase, c.expectedPhase, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyStrideTest,
                         testing::Values(StrideCase{"QuarterStrideInAFrame", 0.25f, 1.0f / 60.0f, 0.25f},
                                         StrideCase{"QuarterStrideInASecond", 0.25f, 1.0f, 0.25f},
                                         StrideCase{"StandingForASecond", 0.0f, 1.0f, 0.0f},
                                         StrideCase{"OneAndAHalfStridesWrap", 1.5f, 0.5f, 0.5f},
                                         StrideCase{"KnockedBackAQuarter", -0.25f, 0.1f, -0.25f}),
                         [](const testing::TestParamInfo<StrideCase>& info) {
                             return std::string(info.param.name);
                         });

// A landed blow: the flash lasts about 80 ms in real time, the hit-stop freezes 60 ms of the enemy's
// time; a killing blow starts the fall, and the body is gone once it has sunk.
TEST(EnemyAnimator, FlashHitStopAndDeathRunTheirTimes) {
    EnemyAnimator animator(ghoulKind());
    animator.struck(false);
    EXPECT_EQ(animator.getFlash(), 1.0f);
    EXPECT_FLOAT_EQ(animator.consumeHitStop(0.04f), 0.0f);
    EXPECT_TRUE(animator.isFrozen());
    EXPECT_NEAR(animator.consumeHitStop(0.03f), 0.01f, 1e-6f);
    EXPECT_FALSE(animator.isFrozen());
    EXPECT_GT(animator.getFlash(), 0.0f);
    animator.consumeHitStop(0.011f);
    EXPECT_EQ(animator.getFlash(), 0.0f);

    animator.struck(true);
    animator.consumeHitStop(kHitStopTime);
    animator.advanceDeath(ghoulKind().gait.deathTime() - 0.01f);
    EXPECT_FALSE(animator.isGone());
    animator.advanceDeath(0.02f);
    EXPECT_TRUE(animator.isGone());
}

} // namespace
