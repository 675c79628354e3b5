/*
 * Exercises the physics engine through its factories and simulation steps: which settings let it
 * start, what input is refused, how mass and filter data come out, and where bodies come to rest.
 * Tests that need no floor build a bare engine with startedEngine(), while others take a
 * PhysicsTestWorld with a floor and a material. A refusal shows as a null result, and several
 * tests also compare the captured log, so the LogCapture is built before the refused call. Motion
 * is checked by stepping with a fixed frame time and then reading global poses, mostly within a
 * tolerance.
 */
#include "physics/PhysicsEngine.hpp"
#include "LogCapture.hpp"
#include "PhysicsTestWorld.hpp"
#include "TestNames.hpp"
#include "scene/Cube.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace mirefell {

namespace {

// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

// Hands the caller sole ownership of a new engine. The streamed error() is evaluated only when the
// check fails, so it is not read from a result that holds an engine.
std::unique_ptr<PhysicsEngine> startedEngine() {
    auto physics = PhysicsEngine::create();
    EXPECT_TRUE(physics.has_value()) << physics.error();
    return std::move(*physics);
}

TEST(PhysicsEngine, RebuildReplacesTheWholeWorld) {
    auto physics = startedEngine();
    PhysicsMaterial* material = physics->createMaterial(0.5f, 0.5f, 0.5f);
    {
        // Both handles live in this inner block so that they are released before the rebuild
        // below.
        ActorHandle box = physics->createDynamicBox({0, 1, 0}, kIdentity, glm::vec3(0.5f), material, 1.0f);
        ControllerHandle controller = physics->createCharacterController({3, 0, 0}, 0.3f, 1.8f, material);
        // One actor is the box, the other the capsule that belongs to the controller.
        EXPECT_EQ(physics->getActorCount(), 2u);
        EXPECT_EQ(physics->getControllerCount(), 1u);
    }
    EXPECT_EQ(physics->getActorCount(), 0u) << "dropped handles leave the world";
    EXPECT_EQ(physics->getControllerCount(), 0u);

    // The rebuild drops the materials too, so the pointer taken above must not be used afterwards.
    // The box below gets a newly created material.
    physics->rebuild();
    EXPECT_EQ(physics->getMaterialCount(), 0u);
    EXPECT_NE(physics->createMaterial(0.5f, 0.5f, 0.5f), nullptr);
    EXPECT_NE(physics->createDynamicBox({0, 1, 0}, kIdentity, glm::vec3(0.5f),
                                        physics->createMaterial(0.5f, 0.5f, 0.5f), 1.0f),
              nullptr);
}

struct WorldSettingsCase {
    const char* name;
    glm::vec3 gravity;
    bool starts;
};

class PhysicsStart : public testing::TestWithParam<WorldSettingsCase> {};

// A world whose gravity is not a number would turn every body it moves into one: it does not start, and
// says why, so the game can refuse to start with it.
TEST_P(PhysicsStart, StartsOnlyWithFiniteGravity) {
    const auto physics = PhysicsEngine::create({.gravity = GetParam().gravity});
    // Has to be an assertion that ends the test: error() may be read below only once the result is
    // known to hold no engine.
    ASSERT_EQ(physics.has_value(), GetParam().starts);
    if (!GetParam().starts) {
        EXPECT_EQ(physics.error(), "Error while starting physics: gravity must be finite");
    }
}

// The default row reads its gravity from the settings type, so it follows a changed default. In
// the infinite row one bad component is enough, although the other two are finite.
INSTANTIATE_TEST_SUITE_P(
    Gravity, PhysicsStart,
    testing::Values(WorldSettingsCase{"Default", PhysicsWorldSettings{}.gravity, true},
                    WorldSettingsCase{"None", glm::vec3(0.0f), true},
                    WorldSettingsCase{"NotANumber", {0.0f, std::nanf(""), 0.0f}, false},
                    WorldSettingsCase{
                        "Infinite", {std::numeric_limits<float>::infinity(), -9.81f, 0.0f}, false}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsEngine, FactoriesRefuseAMissingMaterial) {
    auto physics = startedEngine();
    LogCapture log;
    EXPECT_EQ(physics->createDynamicBox({}, kIdentity, glm::vec3(0.5f), nullptr, 1.0f), nullptr);
    EXPECT_EQ(physics->createCharacterController({}, 0.3f, 1.8f, nullptr), nullptr);
    EXPECT_EQ(physics->createEnemyHurtbox({}, kIdentity, 2.0f, 0.3f, nullptr), nullptr);
    // A refused factory call must not leave a half-built actor behind in the world.
    EXPECT_EQ(physics->getActorCount(), 0u);
}

// With empty indices the positions are read three at a time as loose triangles.
struct MeshCase {
    const char* name;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    bool valid;
};

class TriangleMeshInput : public testing::TestWithParam<MeshCase> {};

TEST_P(TriangleMeshInput, IsCookedOrRefused) {
    auto physics = startedEngine();
    LogCapture log;
    const auto mesh = physics->createTriangleMesh(GetParam().positions, GetParam().indices);
    EXPECT_EQ(mesh != nullptr, GetParam().valid);
    // Compares the whole log: a cooked mesh must log nothing, and each kind of bad input gives the
    // same single line.
    EXPECT_EQ(
        log.text(),
        GetParam().valid
            ? ""
            : "error: Error while creating triangle mesh: too few points, a partial triangle or an index "
              "out of range\n");
}

// Each refused row breaks the rules in its own way. TwoPoints has a full triple of valid indices,
// so the number of points alone is at fault. Four loose points leave one over after the first
// triangle. With three points the highest valid index is 2, so index 3 is just out of range. Two
// indices do not fill a triangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleMeshInput,
    testing::Values(
        MeshCase{"NoPoints", {}, {}, false}, MeshCase{"TwoPoints", {{0, 0, 0}, {1, 0, 0}}, {0, 1, 0}, false},
        MeshCase{"LooseTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, true},
        MeshCase{"LoosePointsNotInThrees", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {}, false},
        MeshCase{"IndexedQuad", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}, true},
        MeshCase{"IndexOutOfRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, false},
        MeshCase{"FewerThanOneTriangleOfIndices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, false}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsEngine, RefusedMeshGivesNoActor) {
    PhysicsTestWorld world;
    LogCapture log;
    const std::vector<glm::vec3> twoPoints{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(world.physics.createActorFromGeometry(twoPoints, {}, {}, kIdentity, world.material, 1.0f),
              nullptr);
    EXPECT_NE(log.text().find("Error while creating triangle mesh"), std::string::npos);
}

class ScaledGeometry : public testing::TestWithParam<float> {};

// A cube of edge 4 scaled down stands on the floor; a crate dropped on it rests on its scaled top.
TEST_P(ScaledGeometry, CollidesAtItsScaledSize) {
    const float scale = GetParam();
    PhysicsTestWorld world;
    const vesk::Cube cube(4.0f);
    // The cube's half edge is 2, so a centre at 2 * scale puts its underside at y = 0. At scale
    // 0.25 it reaches up to y = 1; the crate starts at y = 2 and must settle at 1.5, its own half
    // edge above the top.
    ASSERT_NE(world.keep(world.physics.createActorFromGeometry(cube, {0, 2.0f * scale, 0}, kIdentity,
                                                               world.material, scale)),
              nullptr);
    PhysicsActor* crate = world.addCrate({0, 4.0f * scale + 1.0f, 0});
    for (int i = 0; i < 180; ++i) {
        world.physics.advanceSimulation(1.0f / 60.0f);
    }
    EXPECT_NEAR(crate->getGlobalPose().position.y, 4.0f * scale + 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledGeometry, testing::Values(1.0f, 0.25f),
                         [](const auto& info) { return "Scale" + test::nameFromNumber(info.param); });

struct BoxCase {
    glm::vec3 halfExtents;
    float density;
};

class DynamicBoxMass : public testing::TestWithParam<BoxCase> {};

TEST_P(DynamicBoxMass, IsDensityTimesVolume) {
    PhysicsTestWorld world;
    // The names bind by position, so they must keep the order of the fields in BoxCase.
    const auto [half, density] = GetParam();
    ActorHandle box = world.physics.createDynamicBox({0, 5, 0}, kIdentity, half, world.material, density);
    ASSERT_NE(box, nullptr);
    // Half extents are half an edge on each axis, hence the factor 2 * 2 * 2 = 8. For {1, 0.5,
    // 0.25} at density 2 that gives 2 * 8 * 0.125 = 2.
    EXPECT_NEAR(box->getMass(), density * 8.0f * half.x * half.y * half.z, 1e-4f);
    EXPECT_EQ(box->getQueryFilterData(), (PhysicsFilterData{1, 25, 0, 0}));
    EXPECT_TRUE(box->isRigidDynamic());
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamicBoxMass,
                         testing::Values(BoxCase{glm::vec3(0.5f), 1.0f}, BoxCase{{1.0f, 0.5f, 0.25f}, 2.0f},
                                         BoxCase{glm::vec3(0.1f), 10.0f}),
                         [](const auto& info) {
                             return "Half" + test::nameFromVector(info.param.halfExtents) + "_Density" +
                                    test::nameFromNumber(info.param.density);
                         });

// The material is valid in both calls, so the refusals come from the flat y extent and from the
// zero density.
TEST(PhysicsEngine, InvalidBoxIsRefused) {
    PhysicsTestWorld world;
    LogCapture log;
    EXPECT_EQ(world.physics.createDynamicBox({}, kIdentity, {0.5f, 0.0f, 0.5f}, world.material, 1.0f),
              nullptr);
    EXPECT_EQ(world.physics.createDynamicBox({}, kIdentity, glm::vec3(0.5f), world.material, 0.0f), nullptr);
    EXPECT_EQ(log.text(),
              "error: Error while creating dynamic box\nerror: Error while creating dynamic box\n");
}

TEST(PhysicsEngine, CrateFallsOntoTheFloorAndItsPoseIsReadable) {
    PhysicsTestWorld world;
    const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
    ActorHandle crate =
        world.physics.createDynamicBox({1, 3, 2}, tilted, glm::vec3(0.5f), world.material, 1.0f);
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(glm::abs(glm::dot(crate->getGlobalPose().rotation, tilted)), 1.0f, 1e-5f);
    for (int i = 0; i < 240; ++i) {
        world.physics.advanceSimulation(1.0f / 60.0f);
    }
    const PhysicsPose pose = crate->getGlobalPose();
    // Half an edge above the floor means that the tilted crate has ended up flat on one of its
    // faces.
    EXPECT_NEAR(pose.position.y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(pose.rotation), 1.0f, 1e-4f);
}

class CrateAtFrameTime : public testing::TestWithParam<float> {};

// A floor of two huge triangles is the hardest case for box contacts; crates must rest on it at any
// frame time the game allows.
TEST_P(CrateAtFrameTime, RestsOnAFloorOfTwoTriangles) {
    const float dt = GetParam();
    PhysicsTestWorld world(1);
    PhysicsActor* crate = world.addCrate({2, 0.5f, 0});
    // Tilted by 0.3 rad, the box reaches 0.5 * (cos 0.3 + sin 0.3), about 0.625, below its centre.
    // From y = 0.8 it therefore starts about 0.175 above the floor and has to drop and level out.
    ActorHandle tilted = world.physics.createDynamicBox(
        {-2, 0.8f, 0}, glm::angleAxis(0.3f, glm::vec3(1, 0, 0)), glm::vec3(0.5f), world.material, 1.0f);
    // Simulates about three seconds whatever the frame time: some 3000 steps at 0.001 but only 30
    // at 0.1.
    for (int i = 0; i < static_cast<int>(3.0f / dt); ++i) {
        world.physics.advanceSimulation(dt);
        // Checked after every step, because a crate that sinks in and is pushed out again would
        // still pass the final check.
        ASSERT_GT(crate->getGlobalPose().position.y, 0.45f) << "frame " << i;
    }
    EXPECT_NEAR(crate->getGlobalPose().position.y, 0.5f, 0.02f);
    EXPECT_NEAR(tilted->getGlobalPose().position.y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CrateAtFrameTime, testing::Values(0.001f, 1.0f / 60.0f, 0.05f, 0.1f),
                         [](const auto& info) { return test::frameTimeName(info.param); });

TEST(PhysicsEngine, DroppedHandlesLeaveTheWorld) {
    PhysicsTestWorld world;
    // The world already holds actors of its own, such as the floor, so the counts are compared
    // with this one.
    const std::size_t before = world.physics.getActorCount();
    ActorHandle crate =
        world.physics.createDynamicBox({0, 1, 0}, kIdentity, glm::vec3(0.5f), world.material, 1.0f);
    ControllerHandle controller =
        world.physics.createCharacterController({3, 0, 0}, 0.3f, 1.8f, world.material);
    EXPECT_EQ(world.physics.getActorCount(), before + 2);
    crate.reset();
    EXPECT_EQ(world.physics.getActorCount(), before + 1);
    controller.reset(); // the capsule goes with its controller
    EXPECT_EQ(world.physics.getActorCount(), before);
    EXPECT_EQ(world.physics.getControllerCount(), 0u);
}

TEST(PhysicsEngine, HurtboxStandsUprightAndFollowsItsKinematicTarget) {
    PhysicsTestWorld world;
    ActorHandle hurtbox = world.physics.createEnemyHurtbox({2, 0, 0}, kIdentity, 2.0f, 0.3f, world.material);
    ASSERT_NE(hurtbox, nullptr);
    EXPECT_EQ(hurtbox->getQueryFilterData(), (PhysicsFilterData{4, 2, 0, 0}));
    EXPECT_TRUE(hurtbox->isRigidDynamic());
    // The position passed in is the foot point: with a height of 2 the centre lies 1 above it.
    EXPECT_EQ(hurtbox->getGlobalPose().position, glm::vec3(2, 1, 0));

    // The target takes effect in the next simulation step, which covers the whole distance at
    // once; hence the exact comparison after a single step.
    hurtbox->setKinematicTarget({{4, 1, 1}, kIdentity});
    world.physics.advanceSimulation(1.0f / 60.0f);
    EXPECT_EQ(hurtbox->getGlobalPose().position, glm::vec3(4, 1, 1));

    // Query-only: a crate dropped on it falls straight through to the floor.
    PhysicsActor* crate = world.addCrate({4, 3, 1});
    // Starts at the crate's own height and keeps the minimum. Resting on top of the hurtbox, which
    // ends at y = 2, the crate's centre would stay near 2.5, so a value below 0.9 shows that it
    // passed through.
    float lowest = 3.0f;
    for (int i = 0; i < 120; ++i) {
        world.physics.advanceSimulation(1.0f / 60.0f);
        lowest = std::min(lowest, crate->getGlobalPose().position.y);
    }
    EXPECT_LT(lowest, 0.9f);
}

TEST(PhysicsEngine, InvalidControllerDescriptionIsRefused) {
    PhysicsTestWorld world;
    LogCapture log;
    EXPECT_EQ(world.physics.createCharacterController({}, 0.0f, 1.8f, world.material), nullptr);
    // A height of exactly two radii is refused as well: 1.0 - 2 * 0.5 leaves nothing between the
    // round ends of the capsule.
    EXPECT_EQ(world.physics.createCharacterController({}, 0.5f, 1.0f, world.material), nullptr);
    EXPECT_EQ(log.text(),
              "error: Error while creating character controller: invalid foot position, radius or height\n"
              "error: Error while creating character controller: invalid foot position, radius or height\n");
}

} // namespace

} // namespace mirefell
