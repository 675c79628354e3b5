// A kind of enemy the game does not have, defined only in this file's table, goes through a whole fight
// on a real physics world: it spawns with its own capsule and scale, walks at its own speed to its own
// stop distance, hits the player for its own damage, is struck by the sword and dies, falling and
// sinking for its own time. Nothing outside this file knows it: the game's code reads the row.
#include "PhysicsTestWorld.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKind.hpp"
#include "actors/EnemySpawn.hpp"
#include "actors/PlayerMotion.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "flow/GameEvents.hpp"
#include "flow/GameStatus.hpp"
#include "physics/CharacterController.hpp"
#include "physics/PhysicsActor.hpp"

#include "rhi/FrameInfo.hpp"
#include "scene/ICamera.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace mirefell {

namespace {

// A broad, heavy-footed brute: slower than the ghoul and faster than the boss, wider and taller than
// the ghoul, quick to fall, and dead at the first blow. Every number differs from both of the game's
// kinds, so a value read from the wrong row shows.
constexpr EnemyKind kBrute{
    .name = "brute",
    .deathSound = "enemy_death",
    .deathWinsGame = false,
    .title = "a brute",
    .spawnMarker = "BruteSpawner",
    .model = "assets/models/rooms/enemy.obj",
    .glowingEyes = false,
    .stats = {.speed = 2.0f,
              .stopDistance = 1.6f,
              .aggroRange = 7.0f,
              .attackRange = 2.5f,
              .damage = 0.15f,
              .attackCooldown = 2.5f,
              .health = 0.25f},
    .capsule = {.radius = 0.4f, .height = 2.4f},
    .gait = {.legSwing = 0.35f,
             .scale = 1.2f,
             .strikeTime = 0.1f,
             .recoverTime = 0.25f,
             .fallTime = 0.6f,
             .sinkStart = 0.9f,
             .sinkTime = 0.6f},
};

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPlayerEyeHeight = 1.8f;

// Looks along a yaw (degrees, 0 along -Z, 90 along +X), level; the player walks and the sword swings
// on its basis.
class YawCamera : public vesk::ICamera {
public:
    vesk::CameraUniform& fillUniform(vesk::CameraUniform& out, float) override { return out; }
    void onEvent(const SDL_Event&) override {}
    void onUpdate(float) override {}
    std::array<glm::vec3, 3> getBasis() const override {
        const glm::vec3 front = ground();
        const glm::vec3 right{-front.z, 0.0f, front.x};
        return {front, right, glm::cross(right, front)};
    }
    std::array<glm::vec3, 2> getGroundBasis() const override {
        const glm::vec3 front = ground();
        return {front, glm::vec3{-front.z, 0.0f, front.x}};
    }
    void setViewToggle(bool) override {}

    glm::vec3 ground() const {
        const float yaw = glm::radians(yawDegrees);
        return {std::sin(yaw), 0.0f, -std::cos(yaw)};
    }
    float yawDegrees = 0.0f;
};

// The yaw about the player's upright axis from -Z to the horizontal direction `offset`, in degrees.
float yawOf(const glm::vec3& offset) {
    return glm::degrees(std::atan2(offset.x, -offset.z));
}

class EnemyKindPhysics : public testing::Test {
protected:
    void SetUp() override {
        world.addStatic(gridMesh(30.0f, 12, 0.0f));
        ControllerHandle controller =
            world.physics.createCharacterController({0.0f, 0.0f, 0.0f}, 0.3f, 1.8f, world.material);
        controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Player});
        vesk::GameObjectCreateInfo info;
        info.name = "Player";
        player = std::make_unique<ControllableGameObject>(info, std::move(controller), 1.8f, status, events);
        player->setFirstPersonCamera(&camera);
    }

    // One game frame: the player, then the other objects, then the physics step.
    void frame(std::initializer_list<vesk::GameObject*> others) {
        player->onUpdate(kDt, mFrame);
        for (vesk::GameObject* object : others) {
            object->onUpdate(kDt, mFrame);
        }
        world.physics.advanceSimulation(kDt);
    }

    // Turns the camera so that the blade, half-way through its swing, crosses `target`'s upright axis:
    // the whole swing turns with the camera about the player's upright axis.
    void aimSwingAt(const glm::vec3& target) {
        camera.yawDegrees = 0.0f;
        const auto basis = camera.getBasis();
        const glm::vec3 eye = player->getPosition() + glm::vec3{0.0f, kPlayerEyeHeight, 0.0f};
        const glm::vec3 anchor = swordAnchorPosition(eye, basis);
        const glm::quat midSwing =
            glm::angleAxis(glm::radians(SwordSwing::kPeakDegrees), swingAxis(basis)) * swordRestRotation();
        const glm::vec3 blade = midSwing * glm::vec3{0.0f, 1.0f, 0.0f};
        const glm::vec3 toTarget = target - player->getPosition();
        const float distance = glm::length(glm::vec2{toTarget.x, toTarget.z});
        // The point of the blade at the target's distance from the player's axis.
        glm::vec3 best = anchor + blade * 0.7f;
        float bestError = 1e9f;
        for (float along = 0.25f; along <= 1.15f; along += 0.01f) {
            const glm::vec3 point = anchor + blade * along - player->getPosition();
            const float error = std::abs(glm::length(glm::vec2{point.x, point.z}) - distance);
            if (error < bestError) {
                bestError = error;
                best = point;
            }
        }
        ASSERT_LT(bestError, 0.5f * kBrute.capsule.radius) << "the blade does not reach " << distance;
        camera.yawDegrees = yawOf(toTarget) - yawOf(best);
    }

    GameStatus status;
    GameEvents events; // what the fight reports; nothing here reads it
    PhysicsTestWorld world;
    YawCamera camera;
    std::unique_ptr<ControllableGameObject> player;
    vesk::rhi::FrameInfo mFrame{};
};

TEST_F(EnemyKindPhysics, AKindOfTheTestsOwnSpawnsWalksAttacksIsStruckAndDies) {
    // Spawns: with the row's capsule, standing on the floor, drawn at the row's scale.
    const glm::vec3 foot{0.0f, 0.0f, -6.0f};
    vesk::GameObjectCreateInfo info;
    info.name = std::string(kBrute.spawnMarker);
    auto spawn = prepareEnemySpawn(world.physics, kBrute, foot, world.material, info);
    ASSERT_TRUE(spawn.has_value()) << spawn.error();
    auto brute = std::make_unique<EnemyGameObject>(spawn->info, player.get(), std::move(spawn->controller),
                                                   std::move(spawn->hurtbox), kBrute, events);
    EXPECT_EQ(brute->getTransform().scale, glm::vec3{kBrute.gait.scale});
    EXPECT_EQ(&brute->getKind(), &kBrute);
    frame({brute.get()});
    EXPECT_NEAR(brute->getHurtbox()->getGlobalPose().position.y, 0.5f * kBrute.capsule.height, 0.05f)
        << "the hurtbox is not the row's capsule";
    EXPECT_NEAR(brute->getController()->getPosition().y, 0.5f * kBrute.capsule.height, 0.1f)
        << "the controller is not the row's capsule";

    // Walks: alerted on the first update, then a second at the row's speed towards the player, legs
    // in full stride.
    ASSERT_TRUE(brute->getBrain().isChasing());
    const float startDistance = glm::distance(brute->getTransform().position, player->getPosition());
    for (int i = 0; i < 60; ++i) {
        frame({brute.get()});
    }
    const float walked = startDistance - glm::distance(brute->getTransform().position, player->getPosition());
    EXPECT_NEAR(walked, kBrute.stats.speed * 1.0f, 0.1f) << "not the row's speed";
    EXPECT_EQ(brute->getAnimator().getMotion().walkWeight, 1.0f) << "walks without striding";

    // Stops at the row's stop distance, winds up and hits the player for the row's damage.
    float time = 0.0f;
    while (player->getHealth() >= 1.0f && time < 6.0f) {
        frame({brute.get()});
        time += kDt;
    }
    const float standoff = glm::distance(brute->getTransform().position, player->getPosition());
    EXPECT_LE(standoff, kBrute.stats.stopDistance + 0.01f);
    EXPECT_GT(standoff, kBrute.stats.stopDistance - 0.1f) << "walked past its stop distance";
    EXPECT_FLOAT_EQ(player->getHealth(), 1.0f - kBrute.stats.damage) << "no blow, or not the row's damage";

    // Is struck: the sword swung across it lands one blow, which kills it (the row's health is one
    // blow's damage) and takes it out of the physics world at once.
    aimSwingAt(brute->getTransform().position);
    vesk::GameObjectCreateInfo swordInfo;
    swordInfo.name = "Sword";
    swordInfo.transform.scale = glm::vec3{0.03f};
    swordInfo.transform.rotation = swordRestRotation();
    Sword sword(swordInfo, player.get(), world.physics, &camera, {}, {}, events);
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    sword.onEvent(click);
    ASSERT_TRUE(sword.isSwinging());
    for (int frames = 0; sword.isSwinging() && frames < 100; ++frames) {
        frame({&sword, brute.get()});
    }
    ASSERT_TRUE(brute->isDead()) << "the swing missed; health " << brute->getBrain().getHealth();
    EXPECT_EQ(brute->getHurtbox(), nullptr);
    EXPECT_EQ(brute->getController(), nullptr);
    EXPECT_FALSE(status.victory) << "the row does not win the game";

    // Dies: falls and sinks for the row's own time, then may go.
    const float sinceDeath = brute->getAnimator().getMotion().sinceDeath;
    ASSERT_GE(sinceDeath, 0.0f);
    const int framesLeft = static_cast<int>((kBrute.gait.deathTime() - sinceDeath) / kDt);
    for (int i = 0; i < framesLeft - 3; ++i) {
        frame({brute.get()});
    }
    EXPECT_FALSE(brute->isGone()) << "gone before the row's death time";
    for (int i = 0; i < 6; ++i) {
        frame({brute.get()});
    }
    EXPECT_TRUE(brute->isGone()) << "still there after the row's death time";
}

} // namespace

} // namespace mirefell
