// The game objects on a real physics world: the player against walls and doorways, an enemy chasing
// around a crate, and the sword's sweep against enemy hurtboxes.
#include "KeyEvents.hpp"
#include "PhysicsTestWorld.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "actors/EnemySpawn.hpp"
#include "actors/PlayerMotion.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "audio/SilentGameSounds.hpp"
#include "flow/GameStatus.hpp"

#include "rhi/FrameInfo.hpp"
#include "scene/ICamera.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace mirefell {

namespace {

// Looks along a fixed direction; the player walks on its ground basis and the sword swings about it.
class FixedCamera : public vesk::ICamera {
public:
    explicit FixedCamera(glm::vec3 front) : mFront(glm::normalize(front)) {}
    vesk::CameraUniform& fillUniform(vesk::CameraUniform& out, float) override { return out; }
    void onEvent(const SDL_Event&) override {}
    void onUpdate(float) override {}
    std::array<glm::vec3, 3> getBasis() const override {
        glm::vec3 right = glm::normalize(glm::vec3{-mFront.z, 0.0f, mFront.x});
        return {mFront, right, glm::normalize(glm::cross(right, mFront))};
    }
    std::array<glm::vec3, 2> getGroundBasis() const override {
        glm::vec3 ground = glm::normalize(glm::vec3{mFront.x, 0.0f, mFront.z});
        return {ground, glm::normalize(glm::vec3{-ground.z, 0.0f, ground.x})};
    }
    void setViewToggle(bool) override {}
    glm::vec3 mFront;
};

class GameplayPhysics : public testing::Test {
protected:
    void SetUp() override { world.addStatic(gridMesh(30.0f, 12, 0.0f)); }

    ControllableGameObject makePlayer(const glm::vec3& foot) {
        CharacterController* controller = world.addController(foot, 0.3f, 1.8f);
        controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Player});
        vesk::GameObjectCreateInfo info;
        info.name = "Player";
        info.transform.position = foot;
        return ControllableGameObject(info, controller, 1.8f, status, silentGameSounds());
    }

    // One game frame: the player, then every other object, then the physics step.
    void frame(float dt, std::initializer_list<vesk::GameObject*> objects) {
        for (auto* object : objects) {
            object->onUpdate(dt, mFrame);
        }
        world.physics.advanceSimulation(dt);
    }

    GameStatus status;
    PhysicsTestWorld world;
    vesk::rhi::FrameInfo mFrame{};
};

// A wall across x = 4 (0.4 thick, 4 high) with a 3-unit doorway centred on z = 0.
void addWallWithDoorway(PhysicsTestWorld& world) {
    world.addStatic(boxMesh({4.0f, 2.0f, -6.5f}, {0.2f, 2.0f, 5.0f}));
    world.addStatic(boxMesh({4.0f, 2.0f, 6.5f}, {0.2f, 2.0f, 5.0f}));
    world.addStatic(boxMesh({4.0f, 3.5f, 0.0f}, {0.2f, 0.5f, 1.5f}));
}

struct WalkCase {
    const char* name;
    float startZ;
    float dt;
    bool passes;
};

class PlayerWalk : public GameplayPhysics, public testing::WithParamInterface<WalkCase> {};

TEST_P(PlayerWalk, WallStopsThePlayerAndTheDoorwayLetsItThrough) {
    const auto& c = GetParam();
    addWallWithDoorway(world);
    ControllableGameObject player = makePlayer({0.0f, 0.0f, c.startZ});
    FixedCamera camera({1.0f, 0.0f, 0.0f});
    player.setFirstPersonCamera(&camera);
    player.onEvent(test::keyEvent(SDLK_W, true));
    float maxX = -100.0f;
    for (float t = 0.0f; t < 3.0f; t += c.dt) {
        frame(c.dt, {&player});
        maxX = std::max(maxX, player.getPosition().x);
        ASSERT_GT(player.getPosition().y, -0.1f) << "fell through the floor";
    }
    if (c.passes) {
        EXPECT_GT(player.getPosition().x, 8.0f) << "stuck in the doorway";
        EXPECT_NEAR(player.getPosition().z, c.startZ, 0.05f);
    } else {
        EXPECT_LT(maxX, 4.0f - 0.2f - 0.3f + 0.01f) << "passed the wall";
        EXPECT_GT(player.getPosition().x, 3.0f) << "stopped short of the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerWalk,
                         testing::Values(WalkCase{"IntoWall", 3.0f, 1.0f / 60.0f, false},
                                         WalkCase{"IntoWallSlowFrames", 3.0f, 0.1f, false},
                                         WalkCase{"ThroughDoorway", 0.0f, 1.0f / 60.0f, true},
                                         WalkCase{"ThroughDoorwaySlowFrames", 0.0f, 0.1f, true},
                                         WalkCase{"ThroughDoorwayOffCentre", 1.0f, 1.0f / 30.0f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameplayPhysics, PlayerSettlesOntoTheFloorAtTheFloorPress) {
    ControllableGameObject player = makePlayer({0.0f, 1.0f, 0.0f});
    FixedCamera camera({1.0f, 0.0f, 0.0f});
    player.setFirstPersonCamera(&camera);
    frame(0.1f, {&player});
    float first = player.getPosition().y;
    frame(0.01f, {&player});
    EXPECT_NEAR(first - player.getPosition().y, 0.05f, 0.001f) << "the press is per update, not per second";
    for (int i = 0; i < 40; ++i) {
        frame(1.0f / 60.0f, {&player});
    }
    EXPECT_NEAR(player.getPosition().y, 0.0f, 0.06f);
}

EnemyGameObject* makeEnemy(PhysicsTestWorld& world, std::vector<std::unique_ptr<EnemyGameObject>>& enemies,
                           ControllableGameObject* player, const glm::vec3& foot) {
    vesk::GameObjectCreateInfo info;
    info.name = "EnemySpawner";
    const EnemySpawn spawn = prepareEnemySpawn(world.physics, ghoulKind(), foot, world.material, info);
    enemies.push_back(std::make_unique<EnemyGameObject>(spawn.info, player, spawn.controller, spawn.hurtbox,
                                                        ghoulKind(),
                                                        silentGameSounds()));
    return enemies.back().get();
}

// Smallest distance from a capsule's axis (foot, total height, radius) to a turned box's surface.
float capsuleToBoxDistance(const glm::vec3& foot, float radius, float height, const PhysicsPose& box,
                           const glm::vec3& halfExtents) {
    float nearest = 1e9f;
    for (int k = 0; k <= 20; ++k) {
        glm::vec3 point = foot + glm::vec3{0.0f, radius + (height - 2.0f * radius) * k / 20.0f, 0.0f};
        glm::vec3 local = glm::inverse(box.rotation) * (point - box.position);
        glm::vec3 outside = glm::max(glm::abs(local) - halfExtents, glm::vec3{0.0f});
        nearest = std::min(nearest, glm::length(outside));
    }
    return nearest;
}

TEST_F(GameplayPhysics, EnemyChasesTheOpenWayAndIsBlockedByACrate) {
    ControllableGameObject player = makePlayer({6.0f, 0.0f, 0.0f});
    std::vector<std::unique_ptr<EnemyGameObject>> enemies;
    EnemyGameObject* free = makeEnemy(world, enemies, &player, {6.0f, 0.0f, 5.0f});
    EnemyGameObject* blocked = makeEnemy(world, enemies, &player, {0.0f, 0.0f, 0.0f});
    // A crate wedged against a wall right in the blocked enemy's path.
    world.addStatic(boxMesh({3.0f, 1.0f, 0.0f}, {0.2f, 1.0f, 2.0f}));
    PhysicsActor* crate = world.addCrate({2.3f, 0.5f, 0.0f});
    for (int i = 0; i < 120; ++i) {
        frame(1.0f / 30.0f, {&player, free, blocked});
        // The crate may be shoved and turned, but the enemy's capsule never enters it.
        ASSERT_GT(capsuleToBoxDistance(blocked->getTransform().position, 0.3f, 2.0f, crate->getGlobalPose(),
                                       glm::vec3{0.5f}),
                  0.3f - 0.08f)
            << "the enemy walked into the crate at frame " << i;
    }
    EXPECT_TRUE(blocked->getBrain().isChasing());
    EXPECT_GT(blocked->getTransform().position.x, 0.8f) << "the enemy did not chase at all";
    // The other enemy has a clear path and stops at its stop distance.
    float freeDistance = glm::distance(free->getTransform().position, player.getPosition());
    EXPECT_LT(freeDistance, 2.0f);
    EXPECT_GT(freeDistance, 1.0f);
}

TEST_F(GameplayPhysics, SwordSwingDamagesTwoEnemiesOnceEach) {
    ControllableGameObject player = makePlayer({0.0f, 0.0f, 0.0f});
    FixedCamera camera({0.0f, 0.0f, -1.0f});
    player.setFirstPersonCamera(&camera);
    std::vector<std::unique_ptr<EnemyGameObject>> enemies;
    // Both stand where the blade passes at mid-swing, one near the hilt, one near the tip.
    const auto basis = camera.getBasis();
    const glm::vec3 anchor = swordAnchorPosition(glm::vec3{0.0f, 1.8f, 0.0f}, basis);
    const glm::quat midSwing = glm::angleAxis(glm::radians(90.0f), swingAxis(basis)) * swordRestRotation();
    const glm::vec3 blade = midSwing * glm::vec3{0.0f, 1.0f, 0.0f};
    std::vector<EnemyGameObject*> targets;
    for (float along : {0.45f, 1.1f}) {
        glm::vec3 point = anchor + blade * along;
        targets.push_back(makeEnemy(world, enemies, &player, {point.x, 0.0f, point.z}));
    }
    world.physics.advanceSimulation(1.0f / 60.0f);

    vesk::GameObjectCreateInfo info;
    info.name = "Sword";
    info.transform.scale = glm::vec3{0.03f};
    info.transform.rotation = swordRestRotation();
    Sword sword(info, &player, &world.physics, &camera, {}, {}, silentGameSounds());
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    sword.onEvent(click);
    ASSERT_TRUE(sword.isSwinging());
    int frames = 0;
    while (sword.isSwinging() && frames < 100) {
        sword.onUpdate(1.0f / 60.0f, mFrame);
        ++frames;
    }
    for (auto* enemy : targets) {
        EXPECT_FLOAT_EQ(enemy->getBrain().getHealth(), 0.75f) << "hit not exactly once";
    }
}

} // namespace

} // namespace mirefell
