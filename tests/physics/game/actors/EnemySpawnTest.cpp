// An enemy is made whole or not at all: a spawn that cannot get its body or its hurtbox is an error that
// names the marker and the place, and leaves nothing of itself in the physics world.
#include "actors/EnemySpawn.hpp"
#include "PhysicsTestWorld.hpp"
#include "actors/EnemyKinds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mirefell {

namespace {

EnemyKind withCapsule(EnemyCapsule capsule) {
    EnemyKind kind = ghoulKind();
    kind.capsule = capsule;
    return kind;
}

struct SpawnCase {
    const char* name;
    EnemyKind kind;
    glm::vec3 foot;
    bool material;
    const char* error; // empty: the spawn succeeds
};

class EnemySpawnOutcome : public testing::TestWithParam<SpawnCase> {};

TEST_P(EnemySpawnOutcome, IsAWholeEnemyOrAnError) {
    const SpawnCase& c = GetParam();
    PhysicsTestWorld world;
    const std::size_t before = world.physics.getActorCount();
    vesk::GameObjectCreateInfo info;
    info.name = "EnemySpawner.001";
    auto spawn =
        prepareEnemySpawn(world.physics, c.kind, c.foot, c.material ? world.material : nullptr, info);
    if (std::string(c.error).empty()) {
        ASSERT_TRUE(spawn.has_value()) << spawn.error();
        EXPECT_NE(spawn->controller, nullptr);
        EXPECT_NE(spawn->hurtbox, nullptr);
        EXPECT_EQ(world.physics.getActorCount(), before + 2);
        return;
    }
    ASSERT_FALSE(spawn.has_value()) << c.name << " made an enemy";
    EXPECT_EQ(spawn.error(), c.error);
    EXPECT_EQ(world.physics.getActorCount(), before) << c.name << ": a half-made enemy stayed in the world";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemySpawnOutcome,
    testing::Values(
        SpawnCase{"Ghoul", ghoulKind(), {1, 0, 2}, true, ""},
        SpawnCase{"CapsuleNoTallerThanItsCaps",
                  withCapsule({.radius = 0.5f, .height = 1.0f}),
                  {1, 0, 2},
                  true,
                  "EnemySpawner.001 at (1, 0, 2) got no body"},
        SpawnCase{"NoMaterial", ghoulKind(), {1, 0, 2}, false, "EnemySpawner.001 at (1, 0, 2) got no body"},
        SpawnCase{"FootNotANumber",
                  ghoulKind(),
                  {std::nanf(""), 0, 2},
                  true,
                  "EnemySpawner.001 at (nan, 0, 2) got no body"}),
    [](const auto& info) { return info.param.name; });

} // namespace

} // namespace mirefell
