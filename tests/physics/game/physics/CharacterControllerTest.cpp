/*
 * Drives a character controller through small physics worlds and checks where it ends up against
 * walls, steps, ramps, ledges, other bodies and crates. Each test builds its own PhysicsTestWorld
 * with a floor at y = 0, adds obstacles and a controller, then moves it frame by frame: move takes
 * a displacement, walk a velocity and a duration. The expected stops share one rule: a 0.05 skin
 * stays between the 0.3 radius and the obstacle, so the centre rests 0.35 from a flat face.
 * Several tests repeat the same motion at frame times between 1 ms and 100 ms, because the outcome
 * must not depend on step size.
 */
#include "PhysicsTestWorld.hpp"
#include "TestNames.hpp"
#include "physics/QueryFilters.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace mirefell {

namespace {

constexpr float kSpeed = 7.0f; // the player's walking speed
constexpr float kFrame = 1.0f / 60.0f;

TEST(CharacterController, FootAndCentreAreHalfAHeightApart) {
    PhysicsTestWorld world;
    CharacterController* controller = world.addController({1, 5, 2}, 0.3f, 1.8f);
    // The controller is created by its foot, so the centre starts half the height above it: 5 +
    // 1.8 / 2 = 5.9.
    EXPECT_NEAR(controller->getPosition().y, 5.9, 1e-6);
    // The foot is the bottom of the skin, which settles onto the floor.
    for (int i = 0; i < 200; ++i) {
        // 200 moves of 0.05 allow 10 units of fall for a drop of 5, so the controller has landed
        // well before the checks.
        controller->move({0, -0.05f, 0}, 0.001f, kFrame, {});
    }
    EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.005);
    // Half the height plus the skin: 0.9 + 0.05 = 0.95. Without the skin in the sum, every foot
    // height here would be off by 0.05.
    EXPECT_NEAR(controller->getPosition().y - controller->getFootPosition().y, 0.95, 1e-6);
}

// The direction may have any length, since the test normalizes it. A nonzero z also turns on the
// sliding check.
struct WallCase {
    float dt;
    glm::vec3 direction;
    const char* name;
};

class WallWalk : public testing::TestWithParam<WallCase> {};

// A wall face at x = 3: solid and, in a second lane, a single paper-thin sheet.
TEST_P(WallWalk, NeverPassesAndSlidesAlong) {
    PhysicsTestWorld world;
    // The box spans z = -18 to -2. A diagonal walk from lane -10 covers about 10.5 * 0.71 = 7.4
    // along z and ends near -2.6, still beside the wall. A longer walk would run off its end.
    world.addStatic(boxMesh({3.25f, 1.5f, -10.0f}, {0.25f, 1.5f, 8.0f}));
    MeshData sheet;
    // By the right-hand rule both triangles face +x, away from the approaching controller, so the
    // sheet has to block from its back as well.
    sheet.positions = {{3, 0, 2}, {3, 3, 2}, {3, 3, 20}, {3, 0, 20}};
    sheet.indices = {0, 1, 2, 0, 2, 3};
    world.addStatic(sheet);

    const auto [dt, direction, name] = GetParam();
    for (float lane : {-10.0f, 5.0f}) {
        // The handle is held here rather than left to the world, so that the controller can be
        // destroyed at the end of its lane.
        ControllerHandle controller =
            world.physics.createCharacterController({0, 0, lane}, 0.3f, 1.8f, world.material);
        const int frames = static_cast<int>(1.5f / dt);
        for (int i = 0; i < frames; ++i) {
            // At 0.1 s one step is 0.7 long, more than the capsule's 0.6 diameter. A move that
            // tested only its end position could land beyond the sheet without ever touching it.
            const glm::vec3 step = glm::normalize(direction) * kSpeed * dt;
            controller->move({step.x, -0.05f, step.z}, 0.001f, dt, {});
            // The skin is left out on purpose: it may be squeezed for a frame, but the capsule
            // itself must not cross the face.
            ASSERT_LE(controller->getPosition().x + controller->getRadius(), 3.0)
                << "lane " << lane << " frame " << i;
        }
        EXPECT_NEAR(controller->getPosition().x, 3.0 - 0.3 - 0.05, 0.01);
        // The steepest case, {3, 0, 1}, has the least to slide: 10.5 * 0.316 = 3.3 along z, just
        // above the limit of 3. A shorter walk would fail it.
        if (direction.z != 0.0f) {
            // Sliding keeps the part of the motion along the wall.
            EXPECT_GT(controller->getPosition().z - lane, 3.0);
        }
        controller.reset(); // out of the next lane's way
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallWalk,
    testing::Values(WallCase{0.001f, {1, 0, 0}, "HeadOn1ms"}, WallCase{kFrame, {1, 0, 0}, "HeadOn17ms"},
                    WallCase{0.1f, {1, 0, 0}, "HeadOn100ms"}, WallCase{0.001f, {1, 0, 1}, "Diagonal1ms"},
                    WallCase{0.05f, {1, 0, 1}, "Diagonal50ms"}, WallCase{0.1f, {1, 0, 1}, "Diagonal100ms"},
                    WallCase{0.1f, {3, 0, 1}, "Steep100ms"}),
    [](const auto& info) { return info.param.name; });

TEST(CharacterController, SlidesIntoACornerWithoutPassingEitherWall) {
    PhysicsTestWorld world;
    world.addStatic(boxMesh({3.25f, 1.5f, 0.0f}, {0.25f, 1.5f, 5.0f}));
    world.addStatic(boxMesh({0.0f, 1.5f, 3.25f}, {5.0f, 1.5f, 0.25f}));
    CharacterController* controller = world.addController({0, 0, 0});
    for (int i = 0; i < 60; ++i) {
        // Both walls are pushed at once with a long step. Resolving one contact must not shove the
        // capsule through the other wall.
        controller->move(glm::vec3(0.7f, -0.05f, 0.5f), 0.001f, 0.1f, {});
        ASSERT_LE(controller->getPosition().x, 3.0 - 0.3);
        ASSERT_LE(controller->getPosition().z, 3.0 - 0.3);
    }
    EXPECT_NEAR(controller->getPosition().x, 2.65, 0.01);
    EXPECT_NEAR(controller->getPosition().z, 2.65, 0.01);
}

// The heights bracket the step offset: 0.25 has to be climbed, 0.4 and 0.5 have to block.
struct StepCase {
    float height;
    float speed;
    float dt;
    bool climbs;
};

class StepClimb : public testing::TestWithParam<StepCase> {};

TEST_P(StepClimb, ClimbsOnlyUpToTheStepOffset) {
    const auto [height, speed, dt, climbs] = GetParam();
    PhysicsTestWorld world;
    world.addStatic(
        boxMesh({12.0f, height * 0.5f, 0.0f}, {10.0f, height * 0.5f, 3.0f})); // front face at x = 2
    CharacterController* controller = world.addController({0, 0, 0});
    // Dividing by the speed commands the same 6 units in each case, enough to pass the face at x =
    // 2 and stand on top, which reaches to x = 22.
    world.walk(*controller, {speed, 0, 0}, dt, 6.0f / speed);
    if (climbs) {
        EXPECT_GT(controller->getPosition().x, 3.0);
        EXPECT_NEAR(controller->getFootPosition().y, height, 0.01);
    } else {
        EXPECT_NEAR(controller->getPosition().x, 2.0 - 0.35, 0.01);
        EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepClimb,
    testing::Values(StepCase{0.25f, kSpeed, kFrame, true}, StepCase{0.25f, kSpeed, 0.1f, true},
                    StepCase{0.25f, 3.0f, kFrame, true}, StepCase{0.25f, 3.0f, 0.001f, true},
                    StepCase{0.5f, kSpeed, kFrame, false}, StepCase{0.5f, kSpeed, 0.1f, false},
                    StepCase{0.4f, kSpeed, kFrame, false}, StepCase{0.5f, 3.0f, 0.001f, false}),
    [](const auto& info) {
        return "Step" + test::nameFromNumber(info.param.height) + "_Speed" +
               test::nameFromNumber(info.param.speed) + "_" + test::frameTimeName(info.param.dt);
    });

// The slope limit lies between 40 degrees, which is climbed, and 50, which is not.
struct RampCase {
    float degrees;
    float dt;
    bool climbs;
};

class RampWalk : public testing::TestWithParam<RampCase> {};

TEST_P(RampWalk, WalksUpGentleSlopesOnly) {
    const auto [degrees, dt, climbs] = GetParam();
    PhysicsTestWorld world;
    world.addStatic(rampMesh({1, 0, 0}, degrees, 3.0f, 4.0f));
    CharacterController* controller = world.addController({0, 0, 0});
    // 0.4 s at speed 7 is 2.8 units, of which the first unit is flat floor before the ramp.
    world.walk(*controller, {kSpeed, 0, 0}, dt, 0.4f);
    const glm::dvec3 foot = controller->getFootPosition();
    if (climbs) {
        // Well up the ramp and standing on its surface.
        EXPECT_GT(foot.x, 2.0);
        // The tolerance covers the round bottom, which touches a slope beside the capsule's axis
        // and leaves the foot above the surface below it. At 40 degrees that gap is 0.35 * (1 /
        // cos 40 - 1), about 0.11.
        EXPECT_NEAR(foot.y, (foot.x - 1.0) * std::tan(glm::radians(degrees)), 0.2);
    } else {
        EXPECT_LT(foot.x, 1.0);
        EXPECT_NEAR(foot.y, 0.0, 0.01);
    }
    // However long it pushes, a steep ramp is never climbed.
    world.walk(*controller, {kSpeed, 0, 0}, dt, 2.0f);
    if (!climbs) {
        EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RampWalk,
                         testing::Values(RampCase{30.0f, kFrame, true}, RampCase{30.0f, 0.1f, true},
                                         RampCase{40.0f, kFrame, true}, RampCase{50.0f, kFrame, false},
                                         RampCase{50.0f, 0.1f, false}, RampCase{50.0f, 0.001f, false},
                                         RampCase{60.0f, kFrame, false}),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. The cast drops fractions, so 50.2 and 50.7 degrees at
                             // one frame time would collide.
                             return std::to_string(static_cast<int>(info.param.degrees)) + "deg" +
                                    test::frameTimeName(info.param.dt);
                         });

class LedgeFall : public testing::TestWithParam<float> {};

TEST_P(LedgeFall, DropsFiveHundredthsPerUpdate) {
    const float dt = GetParam();
    PhysicsTestWorld world;
    world.addStatic(boxMesh({0, 1, 0}, {1, 1, 1})); // platform top at y = 2, edge at x = 1
    CharacterController* controller = world.addController({0, 2, 0});
    // Walk until the whole capsule is past the edge.
    while (controller->getPosition().x < 1.0 + 0.35 + 0.1) {
        // No downward part here, so the walk off the platform does not use up any of the fall
        // measured below.
        controller->move({kSpeed * dt, 0, 0}, 0.001f, dt, {});
    }
    ASSERT_NEAR(controller->getFootPosition().y, 2.0, 0.01);
    // 20 drops of 0.05 bring the foot from 2 to 1, still clear of the floor, so no landing cuts a
    // drop short. The drop is a displacement per move and stays the same for all values of dt.
    for (int i = 0; i < 20; ++i) {
        const double before = controller->getFootPosition().y;
        controller->move({0, -0.05f, 0}, 0.001f, dt, {});
        EXPECT_NEAR(before - controller->getFootPosition().y, 0.05, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, LedgeFall, testing::Values(0.001f, kFrame, 0.1f),
                         [](const auto& info) { return test::frameTimeName(info.param); });

// Whatever the kind, the obstacle stands at x = 3 and reaches 0.3 towards the mover, so one
// expected stop serves them all.
enum class Obstacle { Hurtbox, PlayerCapsule, EnemyCapsule, Wall };

struct FilterCase {
    const char* name;
    bool enemy; // moving with the enemies' filters, else the player's (none)
    Obstacle obstacle;
    bool blocked;
};

class ControllerFilterRules : public testing::TestWithParam<FilterCase> {};

TEST_P(ControllerFilterRules, DecideWhatBlocks) {
    const auto [name, enemy, obstacle, blocked] = GetParam();
    PhysicsTestWorld world;
    switch (obstacle) {
    case Obstacle::Hurtbox:
        world.keep(
            world.physics.createEnemyHurtbox({3, 0, 0}, glm::quat(1, 0, 0, 0), 2.0f, 0.3f, world.material));
        break;
    case Obstacle::PlayerCapsule:
        world.addController({3, 0, 0})->getActor()->setQueryFilterData({PhysicsGroup::Player});
        break;
    case Obstacle::EnemyCapsule:
        world.addController({3, 0, 0}, 0.3f, 2.0f)->getActor()->setQueryFilterData({PhysicsGroup::Enemy});
        break;
    case Obstacle::Wall:
        // The half thickness of 0.3 matches the capsules' radius and puts the wall's face at x =
        // 2.7 like theirs.
        world.addStatic(boxMesh({3, 1, 0}, {0.3f, 1, 2}));
        break;
    }
    CharacterController* mover = world.addController({0, 0, 0}, 0.3f, 2.0f);
    mover->getActor()->setQueryFilterData({enemy ? PhysicsGroup::Enemy : PhysicsGroup::Player});
    const ControllerFilters filters = enemy ? enemyControllerFilters() : ControllerFilters{};
    // The walk commands 7.5 units, so a mover that is not blocked ends well past the limit of 6.
    world.walk(*mover, {3.0f, 0, 0}, kFrame, 2.5f, filters);
    if (blocked) {
        // Obstacle radius, mover radius and one skin: the centre stops at 2.35.
        EXPECT_NEAR(mover->getPosition().x, 3.0 - 0.3 - 0.3 - 0.05, 0.02);
    } else {
        EXPECT_GT(mover->getPosition().x, 6.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerFilterRules,
    testing::Values(FilterCase{"EnemyPassesHurtbox", true, Obstacle::Hurtbox, false},
                    FilterCase{"EnemyBlockedByPlayer", true, Obstacle::PlayerCapsule, true},
                    FilterCase{"EnemyBlockedByEnemy", true, Obstacle::EnemyCapsule, true},
                    FilterCase{"EnemyBlockedByWall", true, Obstacle::Wall, true},
                    FilterCase{"PlayerBlockedByHurtbox", false, Obstacle::Hurtbox, true},
                    FilterCase{"PlayerBlockedByEnemy", false, Obstacle::EnemyCapsule, true}),
    [](const auto& info) { return info.param.name; });

struct FloorCase {
    const char* name;
    int cells;
    bool facesDown;
};

class CratePush : public testing::TestWithParam<FloorCase> {};

// Room floors are split into many triangles, wound either way; a pushed crate must glide over the seams.
TEST_P(CratePush, ShovesTheCrateAheadWithoutTippingIt) {
    PhysicsTestWorld world(GetParam().cells, GetParam().facesDown);
    // The crate sits 0.1 off the controller's line, so the push is slightly off centre and could
    // turn it.
    PhysicsActor* crate = world.addCrate({2, 0.5f, 0.1f});
    // Lets the crate come to rest before the controller exists, so that settling is not mistaken
    // for an effect of the push.
    for (int i = 0; i < 30; ++i) {
        world.physics.advanceSimulation(kFrame);
    }
    CharacterController* controller = world.addController({0, 0, 0});
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // Walks a single frame per call so that the crate's height is sampled after each one; a
        // brief hop over a seam would not show in the final pose.
        world.walk(*controller, {kSpeed, 0, 0}, kFrame, kFrame);
        highest = std::max(highest, crate->getGlobalPose().position.y);
    }
    const PhysicsPose pose = crate->getGlobalPose();
    EXPECT_GT(pose.position.x, 5.5f);
    EXPECT_NEAR(pose.position.z, 0.1f, 0.5f);
    // The centre rests at 0.5, while a unit crate balanced on an edge would have it at about 0.71.
    EXPECT_LT(highest, 0.6f);
    // w is the cosine of half the turn, so 0.01 allows roughly 16 degrees about any axis. The
    // absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(glm::abs(pose.rotation.w), 1.0f, 0.01f);
    // The controller stays behind the crate, never inside it.
    EXPECT_LT(controller->getPosition().x, pose.position.x - 0.5 - 0.3 + 0.01);
}

INSTANTIATE_TEST_SUITE_P(Floors, CratePush,
                         testing::Values(FloorCase{"TwoTriangles", 1, false},
                                         FloorCase{"FineGrid", 200, false},
                                         FloorCase{"FineGridFacingDown", 200, true}),
                         [](const auto& info) { return info.param.name; });

class CrateIntoWall : public testing::TestWithParam<float> {};

// Pushing on against a crate stuck at a wall must neither ram it into the wall nor into the floor.
TEST_P(CrateIntoWall, StaysInFrontOfTheWallAndOnTheFloor) {
    const float dt = GetParam();
    PhysicsTestWorld world;
    MeshData sheet;
    sheet.positions = {{4, 0, -5}, {4, 3, -5}, {4, 3, 5}, {4, 0, 5}};
    sheet.indices = {0, 1, 2, 0, 2, 3};
    world.addStatic(sheet);
    PhysicsActor* crate = world.addCrate({2, 0.5f, 0});
    CharacterController* controller = world.addController({0, 0, 0});
    // Two seconds command 14 units, but the crate has only 1.5 to go before it touches the wall at
    // x = 4, so most of the run presses on a stuck crate.
    for (int i = 0; i < static_cast<int>(2.0f / dt); ++i) {
        world.walk(*controller, {kSpeed, 0, 0}, dt, dt);
        const glm::vec3 position = crate->getGlobalPose().position;
        // A moment of contact slop on impact is fine; being driven into or through the wall is not.
        ASSERT_LT(position.x, 4.0f - 0.25f) << "frame " << i;
        ASSERT_GT(position.y, 0.45f) << "frame " << i;
    }
    EXPECT_GT(crate->getGlobalPose().position.x, 3.0f); // still at the wall, where it was pushed
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CrateIntoWall, testing::Values(kFrame, 0.05f, 0.1f),
                         [](const auto& info) { return test::frameTimeName(info.param); });

TEST(CharacterController, IsPushedOutOfACrateDroppedOntoIt) {
    PhysicsTestWorld world;
    CharacterController* controller = world.addController({0, 0, 0});
    world.addCrate({0.5f, 0.5f, 0}); // overlaps the capsule
    // The move has no sideways part, so any change in x comes from resolving the overlap. The
    // crate's near face is at x = 0, and one move must bring the centre a full radius clear of it,
    // to about -0.3.
    controller->move({0, -0.05f, 0}, 0.001f, kFrame, {});
    EXPECT_LT(controller->getPosition().x, 0.5 - 0.5 - 0.3 + 0.01);
}

} // namespace

} // namespace mirefell
