// The game objects on a real physics world: the player against walls and doorways, an enemy chasing
// around a crate, and the sword's sweep against enemy hurtboxes with the fight's feedback.
#include "KeyEvents.hpp"
#include "PhysicsTestWorld.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "actors/EnemySpawn.hpp"
#include "actors/PlayerMotion.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "flow/GameEvents.hpp"
#include "flow/GameStatus.hpp"
#include "render/Sparks.hpp"
#include "session/FightFeedback.hpp"

#include "rhi/FrameInfo.hpp"
#include "scene/ICamera.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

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
        ControllerHandle controller =
            world.physics.createCharacterController(foot, 0.3f, 1.8f, world.material);
        controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Player});
        vesk::GameObjectCreateInfo info;
        info.name = "Player";
        info.transform.position = foot;
        return ControllableGameObject(info, std::move(controller), 1.8f, status, events);
    }

    // One game frame in the session's order: the player, then every other object (each reporting into
    // the frame's events), the sparks of the frame's blows, then the physics step.
    void frame(float dt, std::initializer_list<vesk::GameObject*> objects) {
        events.clear();
        for (auto* object : objects) {
            object->onUpdate(dt, mFrame);
        }
        feedback.spark(events, glm::vec3{0.0f, 0.0f, 1.0f}, dt);
        world.physics.advanceSimulation(dt);
    }

    GameStatus status;
    GameEvents events;
    FightFeedback feedback;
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
                           ControllableGameObject* player, const glm::vec3& foot, GameEvents& events) {
    vesk::GameObjectCreateInfo info;
    info.name = "EnemySpawner";
    auto spawn = prepareEnemySpawn(world.physics, ghoulKind(), foot, world.material, info);
    EXPECT_TRUE(spawn.has_value()) << spawn.error();
    enemies.push_back(std::make_unique<EnemyGameObject>(spawn->info, player, std::move(spawn->controller),
                                                        std::move(spawn->hurtbox), ghoulKind(), events));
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
    EnemyGameObject* free = makeEnemy(world, enemies, &player, {6.0f, 0.0f, 5.0f}, events);
    EnemyGameObject* blocked = makeEnemy(world, enemies, &player, {0.0f, 0.0f, 0.0f}, events);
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

// The player at the origin looking along -Z with the sword in hand, and two enemies where the blade
// passes at mid-swing, one near the hilt and one near the tip. The enemies live (they think, animate
// and freeze when struck) but watch someone beyond their sight, so they stand where the blade passes:
// a chase would take the far one out of its path.
class SwordFight : public GameplayPhysics {
protected:
    void SetUp() override {
        GameplayPhysics::SetUp();
        const auto basis = camera.getBasis();
        const glm::vec3 anchor = swordAnchorPosition(glm::vec3{0.0f, 1.8f, 0.0f}, basis);
        const glm::quat midSwing =
            glm::angleAxis(glm::radians(90.0f), swingAxis(basis)) * swordRestRotation();
        const glm::vec3 blade = midSwing * glm::vec3{0.0f, 1.0f, 0.0f};
        for (float along : {0.45f, 1.1f}) {
            const glm::vec3 point = anchor + blade * along;
            targets.push_back(makeEnemy(world, enemies, &onlooker, {point.x, 0.0f, point.z}, events));
        }
        world.physics.advanceSimulation(1.0f / 60.0f);
        player.setFirstPersonCamera(&camera);
        vesk::GameObjectCreateInfo info;
        info.name = "Sword";
        info.transform.scale = glm::vec3{0.03f};
        info.transform.rotation = swordRestRotation();
        sword = std::make_unique<Sword>(info, &player, world.physics, &camera, std::vector<vesk::Model>{},
                                        std::vector<vesk::Model>{}, events);
    }

    void click() {
        SDL_Event click{};
        click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        sword->onEvent(click);
    }

    // Frames of the game until the swing is over (at most 100): the player, the sword, the enemies.
    // `each` sees every frame's events right after it.
    template <typename Each> void swing(Each each) {
        click();
        ASSERT_TRUE(sword->isSwinging());
        for (int frames = 0; sword->isSwinging() && frames < 100; ++frames) {
            frame(kDt, {&player, sword.get(), targets[0], targets[1]});
            each(frames);
        }
    }

    static constexpr float kDt = 1.0f / 60.0f;
    FixedCamera camera{{0.0f, 0.0f, -1.0f}};
    ControllableGameObject player = makePlayer({0.0f, 0.0f, 0.0f});
    // Far away, with a body of its own (a player always has one): the enemies watch it, not the fighter.
    ControllableGameObject onlooker = makePlayer({0.0f, 0.0f, 30.0f});
    std::vector<std::unique_ptr<EnemyGameObject>> enemies;
    std::vector<EnemyGameObject*> targets;
    std::unique_ptr<Sword> sword;
};

TEST_F(SwordFight, SwordSwingDamagesTwoEnemiesOnceEach) {
    swing([](int) {});
    for (auto* enemy : targets) {
        EXPECT_FLOAT_EQ(enemy->getBrain().getHealth(), 0.75f) << "hit not exactly once";
    }
}

// Each blow is reported with the point where the blade met the enemy's body (not the swing's hand or
// blade centre), and its sparks fly from there in the frame of the blow.
TEST_F(SwordFight, BlowsSparkInTheirFrameFromWhereTheBladeMetTheEnemy) {
    std::vector<const EnemyGameObject*> struck;
    swing([&](int frameIndex) {
        std::size_t blows = 0;
        for (const GameEvent& event : events) {
            const auto* blow = std::get_if<BlowLanded>(&event);
            if (blow == nullptr) {
                continue;
            }
            ++blows;
            struck.push_back(blow->enemy);
            const glm::vec3 foot = blow->enemy->getTransform().position;
            const float fromAxis = glm::length(glm::vec2{blow->point.x - foot.x, blow->point.z - foot.z});
            EXPECT_LE(fromAxis, 0.3f + 0.02f) << "frame " << frameIndex << ": the blow landed off the body";
            EXPECT_GE(blow->point.y, foot.y - 0.02f) << "frame " << frameIndex;
            EXPECT_LE(blow->point.y, foot.y + 2.0f + 0.02f) << "frame " << frameIndex;
            EXPECT_EQ(blow->enemyPosition, foot);
            const bool sparkNearby = std::ranges::any_of(feedback.sparks(), [&](const Spark& spark) {
                return glm::distance(spark.position, blow->point) < 0.1f;
            });
            EXPECT_TRUE(sparkNearby) << "frame " << frameIndex << ": no spark from the blow in its frame";
        }
        if (blows == 0) {
            return;
        }
        EXPECT_GE(feedback.sparks().size(), blows * static_cast<std::size_t>(kSparksPerBurst));
    });
    std::ranges::sort(struck);
    std::vector<const EnemyGameObject*> expected(targets.begin(), targets.end());
    std::ranges::sort(expected);
    EXPECT_EQ(struck, expected) << "each enemy is struck once";
}

// A blow stops the struck enemy for the hit-stop: its behaviour and its pose stand (the flash alone
// runs on), then it lives on at once.
TEST_F(SwordFight, TheStruckEnemyFreezesForTheHitStop) {
    std::vector<float> sinceBlow(targets.size(), -1.0f);
    std::vector<float> clockAtBlow(targets.size(), 0.0f);
    std::vector<bool> livedAgain(targets.size(), false);
    swing([&](int frameIndex) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const float clock = targets[i]->getAnimator().getMotion().time;
            const bool struckNow = std::ranges::any_of(events, [&](const GameEvent& event) {
                const auto* blow = std::get_if<BlowLanded>(&event);
                return blow != nullptr && blow->enemy == targets[i];
            });
            if (struckNow) {
                sinceBlow[i] = 0.0f;
                clockAtBlow[i] = clock;
                continue;
            }
            if (sinceBlow[i] < 0.0f) {
                continue;
            }
            sinceBlow[i] += kDt;
            // The blow's own frame already spent one step of the hit-stop: the sword moves first.
            if (sinceBlow[i] + kDt <= kHitStopTime) {
                EXPECT_EQ(clock, clockAtBlow[i]) << "enemy " << i << " moved " << sinceBlow[i]
                                                 << " s after the blow, frame " << frameIndex;
                EXPECT_TRUE(targets[i]->getAnimator().isFrozen());
            } else if (sinceBlow[i] > kHitStopTime) {
                livedAgain[i] = livedAgain[i] || clock > clockAtBlow[i];
            }
        }
    });
    for (int i = 0; i < 20; ++i) {
        frame(kDt, {&player, sword.get(), targets[0], targets[1]});
        for (std::size_t j = 0; j < targets.size(); ++j) {
            livedAgain[j] = livedAgain[j] || targets[j]->getAnimator().getMotion().time > clockAtBlow[j];
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_GE(sinceBlow[i], 0.0f) << "enemy " << i << " was never struck";
        EXPECT_TRUE(livedAgain[i]) << "enemy " << i << " stayed frozen after the hit-stop";
    }
}

// A killed enemy leaves the physics world at once: its body and hurtbox go, and the next swing passes
// through the corpse and strikes only the living one.
TEST_F(SwordFight, ACorpseLeavesThePhysicsWorldAndTakesNoBlow) {
    const std::size_t before = world.physics.getActorCount();
    EnemyGameObject& corpse = *targets[1];
    corpse.takeDamage(5.0f);
    ASSERT_TRUE(corpse.isDead());
    ASSERT_EQ(events.size(), 1u);
    const auto* death = std::get_if<EnemyDied>(&events[0]);
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->kind, &corpse.getKind());
    EXPECT_EQ(corpse.getController(), nullptr);
    EXPECT_EQ(corpse.getHurtbox(), nullptr);
    EXPECT_EQ(world.physics.getActorCount(), before - 2) << "the corpse's controller and hurtbox remain";

    std::vector<const EnemyGameObject*> struck;
    swing([&](int) {
        for (const GameEvent& event : events) {
            if (const auto* blow = std::get_if<BlowLanded>(&event)) {
                struck.push_back(blow->enemy);
            }
        }
    });
    EXPECT_EQ(struck, std::vector<const EnemyGameObject*>{targets[0]});
}

} // namespace

} // namespace mirefell
