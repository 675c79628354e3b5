#include "physics/PhysicsEngine.hpp"
#include "LogCapture.hpp"
#include "PhysicsTestWorld.hpp"
#include "TestNames.hpp"
#include "scene/Cube.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace mirefell {

namespace {

const glm::quat kIdentity(1, 0, 0, 0);

TEST(PhysicsEngine, SecondInitReplacesTheWholeWorld) {
    PhysicsEngine physics;
    ASSERT_TRUE(physics.init());
    PhysicsMaterial* material = physics.createMaterial(0.5f, 0.5f, 0.5f);
    physics.createDynamicBox({0, 1, 0}, kIdentity, glm::vec3(0.5f), material, 1.0f);
    physics.createCharacterController({3, 0, 0}, 0.3f, 1.8f, material);

    ASSERT_TRUE(physics.init());
    EXPECT_TRUE(physics.isInitialized());
    EXPECT_EQ(physics.getActorCount(), 0u);
    EXPECT_EQ(physics.getControllerCount(), 0u);
    EXPECT_EQ(physics.getMaterialCount(), 0u);
    EXPECT_NE(physics.createMaterial(0.5f, 0.5f, 0.5f), nullptr);

    physics.shutdown();
    physics.shutdown();
    EXPECT_FALSE(physics.isInitialized());
}

struct UninitialisedCase {
    const char* name;
    std::function<bool(PhysicsEngine&)> call; // true when the call returned a null handle or false
    const char* message;
};

class PhysicsUninitialised : public testing::TestWithParam<UninitialisedCase> {};

TEST_P(PhysicsUninitialised, LogsItsErrorAndReturnsNothing) {
    PhysicsEngine physics;
    LogCapture log;
    EXPECT_TRUE(GetParam().call(physics));
    EXPECT_EQ(log.text(), std::string("error: ") + GetParam().message + "\n");
}

PhysicsMaterial gMaterial{};
const std::vector<glm::vec3> kTriangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Calls, PhysicsUninitialised,
    testing::Values(
        UninitialisedCase{"Material", [](PhysicsEngine& p) { return !p.createMaterial(0.5f, 0.5f, 0.5f); },
                          "Error while creating material: no physics world"},
        UninitialisedCase{"DynamicBox",
                          [](PhysicsEngine& p) {
                              return !p.createDynamicBox({}, kIdentity, glm::vec3(0.5f), &gMaterial, 1.0f);
                          },
                          "Error while creating dynamic box: no physics world or material"},
        UninitialisedCase{
            "MeshActor",
            [](PhysicsEngine& p) {
                return !p.createActorFromGeometry(kTriangle, {}, {}, kIdentity, &gMaterial, 1.0f);
            },
            "Error while creating actor from triangle mesh: no physics world, material or mesh"},
        UninitialisedCase{
            "Controller",
            [](PhysicsEngine& p) { return !p.createCharacterController({}, 0.3f, 1.8f, &gMaterial); },
            "Error while creating character controller: no physics world or material"},
        UninitialisedCase{
            "Hurtbox",
            [](PhysicsEngine& p) { return !p.createEnemyHurtbox({}, kIdentity, 2.0f, 0.3f, &gMaterial); },
            "Error while creating enemy hurtbox: no physics world or material"},
        UninitialisedCase{"Sweep",
                          [](PhysicsEngine& p) {
                              std::vector<SweepHit> hits;
                              return !p.sweep({}, {}, {{1, 0, 0}, kIdentity}, hits) && hits.empty();
                          },
                          "Error while sweeping: no physics world"},
        UninitialisedCase{"Advance",
                          [](PhysicsEngine& p) {
                              p.advanceSimulation(0.016f);
                              return true;
                          },
                          "Error while advancing the simulation: no physics world"}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsEngine, FactoriesRefuseAMissingMaterial) {
    PhysicsEngine physics;
    ASSERT_TRUE(physics.init());
    LogCapture log;
    EXPECT_EQ(physics.createDynamicBox({}, kIdentity, glm::vec3(0.5f), nullptr, 1.0f), nullptr);
    EXPECT_EQ(physics.createCharacterController({}, 0.3f, 1.8f, nullptr), nullptr);
    EXPECT_EQ(physics.createEnemyHurtbox({}, kIdentity, 2.0f, 0.3f, nullptr), nullptr);
    EXPECT_EQ(physics.getActorCount(), 0u);
}

struct MeshCase {
    const char* name;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    bool valid;
};

class TriangleMeshInput : public testing::TestWithParam<MeshCase> {};

TEST_P(TriangleMeshInput, IsCookedOrRefused) {
    PhysicsEngine physics;
    LogCapture log;
    const auto mesh = physics.createTriangleMesh(GetParam().positions, GetParam().indices);
    EXPECT_EQ(mesh != nullptr, GetParam().valid);
    EXPECT_EQ(
        log.text(),
        GetParam().valid
            ? ""
            : "error: Error while creating triangle mesh: too few points, a partial triangle or an index "
              "out of range\n");
}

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
    ASSERT_NE(
        world.physics.createActorFromGeometry(cube, {0, 2.0f * scale, 0}, kIdentity, world.material, scale),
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
    const auto [half, density] = GetParam();
    PhysicsActor* box = world.physics.createDynamicBox({0, 5, 0}, kIdentity, half, world.material, density);
    ASSERT_NE(box, nullptr);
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
    PhysicsActor* crate =
        world.physics.createDynamicBox({1, 3, 2}, tilted, glm::vec3(0.5f), world.material, 1.0f);
    EXPECT_NEAR(glm::abs(glm::dot(crate->getGlobalPose().rotation, tilted)), 1.0f, 1e-5f);
    for (int i = 0; i < 240; ++i) {
        world.physics.advanceSimulation(1.0f / 60.0f);
    }
    const PhysicsPose pose = crate->getGlobalPose();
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
    PhysicsActor* tilted = world.physics.createDynamicBox(
        {-2, 0.8f, 0}, glm::angleAxis(0.3f, glm::vec3(1, 0, 0)), glm::vec3(0.5f), world.material, 1.0f);
    for (int i = 0; i < static_cast<int>(3.0f / dt); ++i) {
        world.physics.advanceSimulation(dt);
        ASSERT_GT(crate->getGlobalPose().position.y, 0.45f) << "frame " << i;
    }
    EXPECT_NEAR(crate->getGlobalPose().position.y, 0.5f, 0.02f);
    EXPECT_NEAR(tilted->getGlobalPose().position.y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CrateAtFrameTime, testing::Values(0.001f, 1.0f / 60.0f, 0.05f, 0.1f),
                         [](const auto& info) { return test::frameTimeName(info.param); });

TEST(PhysicsEngine, ReleasedActorsLeaveTheWorld) {
    PhysicsTestWorld world;
    const std::size_t before = world.physics.getActorCount();
    PhysicsActor* crate = world.addCrate({0, 1, 0});
    CharacterController* controller = world.addController({3, 0, 0});
    EXPECT_EQ(world.physics.getActorCount(), before + 2);
    controller->getActor()->release(); // the capsule goes only with its controller
    EXPECT_EQ(world.physics.getActorCount(), before + 2);
    crate->release();
    controller->release();
    EXPECT_EQ(world.physics.getActorCount(), before);
    EXPECT_EQ(world.physics.getControllerCount(), 0u);
}

TEST(PhysicsEngine, HurtboxStandsUprightAndFollowsItsKinematicTarget) {
    PhysicsTestWorld world;
    PhysicsActor* hurtbox =
        world.physics.createEnemyHurtbox({2, 0, 0}, kIdentity, 2.0f, 0.3f, world.material);
    ASSERT_NE(hurtbox, nullptr);
    EXPECT_EQ(hurtbox->getQueryFilterData(), (PhysicsFilterData{4, 2, 0, 0}));
    EXPECT_TRUE(hurtbox->isRigidDynamic());
    EXPECT_EQ(hurtbox->getGlobalPose().position, glm::vec3(2, 1, 0));

    hurtbox->setKinematicTarget({{4, 1, 1}, kIdentity});
    world.physics.advanceSimulation(1.0f / 60.0f);
    EXPECT_EQ(hurtbox->getGlobalPose().position, glm::vec3(4, 1, 1));

    // Query-only: a crate dropped on it falls straight through to the floor.
    PhysicsActor* crate = world.addCrate({4, 3, 1});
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
    EXPECT_EQ(world.physics.createCharacterController({}, 0.5f, 1.0f, world.material), nullptr);
    EXPECT_EQ(log.text(),
              "error: Error while creating character controller: invalid foot position, radius or height\n"
              "error: Error while creating character controller: invalid foot position, radius or height\n");
}

} // namespace

} // namespace mirefell
