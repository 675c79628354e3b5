#include "audio/FootstepCadence.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace mirefell {

namespace {

struct CadenceCase {
    const char* name;
    glm::vec3 perUpdate; // the body's motion in each update
    int updates;
    int expectedSteps;
};

class Footsteps : public testing::TestWithParam<CadenceCase> {};

TEST_P(Footsteps, FollowTheDistanceWalked) {
    const CadenceCase& c = GetParam();
    FootstepCadence cadence;
    glm::vec3 position{3.0f, 0.0f, -1.0f};
    cadence.advance(position); // where the body stands before it moves
    int steps = 0;
    for (int i = 0; i < c.updates; ++i) {
        position += c.perUpdate;
        steps += cadence.advance(position) ? 1 : 0;
    }
    EXPECT_EQ(steps, c.expectedSteps) << c.updates << " updates of (" << c.perUpdate.x << ", "
                                      << c.perUpdate.y << ", " << c.perUpdate.z << ")";
}

// At the walking speed of 7 units a second, 60 updates of 1/60 s cover 7 units: the first step after
// half a unit, then one every 2 units (0.5, 2.5, 4.5, 6.5).
INSTANTIATE_TEST_SUITE_P(Cases, Footsteps,
                         testing::Values(CadenceCase{"StandingStill", {0.0f, 0.0f, 0.0f}, 60, 0},
                                         CadenceCase{"WalkingOneSecond", {7.0f / 60.0f, 0.0f, 0.0f}, 60, 4},
                                         CadenceCase{"WalkingDiagonally", {0.0825f, 0.0f, -0.0825f}, 60, 4},
                                         CadenceCase{"SlowFramesSameCadence", {0.7f, 0.0f, 0.0f}, 10, 4},
                                         CadenceCase{"FirstStepAtOnce", {0.5f, 0.0f, 0.0f}, 1, 1},
                                         CadenceCase{"FallingMakesNoSteps", {0.0f, -0.3f, 0.0f}, 20, 0},
                                         CadenceCase{"BlockedByAWall", {0.00001f, 0.0f, 0.0f}, 60, 0},
                                         CadenceCase{"TeleportIsNoWalk", {50.0f, 0.0f, 0.0f}, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FootstepsAfterStopping, TheNextWalkStartsWithAStep) {
    FootstepCadence cadence;
    cadence.advance({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(cadence.advance({0.6f, 0.0f, 0.0f}));
    EXPECT_FALSE(cadence.advance({1.2f, 0.0f, 0.0f}));
    EXPECT_FALSE(cadence.advance({1.2f, 0.0f, 0.0f})); // stopped
    EXPECT_TRUE(cadence.advance({1.8f, 0.0f, 0.0f}));
}

TEST(FootstepsAfterStopping, TheFirstPositionIsNoStep) {
    FootstepCadence cadence;
    EXPECT_FALSE(cadence.advance({10.0f, 0.0f, 0.0f}));
}

// The head bob reads the stride's phase: it climbs from 0 after each footfall and wraps as the next
// one is heard, so the eye's lowest point and the sound coincide.
TEST(FootstepPhase, WrapsExactlyAtEachFootfall) {
    FootstepCadence cadence;
    glm::vec3 position{0.0f};
    cadence.advance(position);
    float previous = cadence.stridePhase();
    int wraps = 0;
    for (int i = 0; i < 120; ++i) {
        position.x += 7.0f / 60.0f;
        const bool step = cadence.advance(position);
        const float phase = cadence.stridePhase();
        EXPECT_TRUE(cadence.isWalking());
        EXPECT_GE(phase, 0.0f);
        EXPECT_LE(phase, 1.0f);
        EXPECT_EQ(step, phase < previous) << "update " << i << ": phase " << previous << " -> " << phase;
        wraps += step ? 1 : 0;
        previous = phase;
    }
    EXPECT_EQ(cadence.stepsTaken(), static_cast<unsigned>(wraps));
    cadence.advance(position);
    EXPECT_FALSE(cadence.isWalking());
}

} // namespace

} // namespace mirefell
