#pragma once
// The game's only door to the physics library (Bullet, single precision). Game objects see the small
// handle types below (PhysicsActor, CharacterController, PhysicsMaterial, PhysicsTriangleMesh). The
// factories hand out owning handles: whoever keeps one decides how long its body stays in the world, and
// dropping it takes the body out. Every handle must go before the engine that made it; materials stay
// with the engine.

#include "physics/CharacterController.hpp"
#include "physics/PhysicsActor.hpp"
#include "physics/PhysicsTriangleMesh.hpp"
#include "physics/PhysicsTypes.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace vesk {
class Geometry;
}

namespace mirefell {

// Owning handles: dropping one takes its body out of the world.
using ActorHandle = std::unique_ptr<PhysicsActor>;
using ControllerHandle = std::unique_ptr<CharacterController>;

// How the world is built.
struct PhysicsWorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

class PhysicsEngine {
public:
    // A running world, or why there is none: an engine exists only with its world, so nothing that holds
    // one has to ask whether physics started.
    static std::expected<std::unique_ptr<PhysicsEngine>, std::string>
    create(PhysicsWorldSettings settings = {});
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    // Replaces the world with a fresh, empty one and forgets every material: a new game starts from a
    // world that remembers nothing of the last. Every handle of the old world must be gone already.
    void rebuild();
    // Live objects of the current world (controller capsules count as actors).
    std::size_t getActorCount() const;
    std::size_t getControllerCount() const { return mControllerCount; }
    std::size_t getMaterialCount() const { return mMaterials.size(); }

    // Advances the world by exactly dt seconds: one step at 60 frames per second and faster, equal
    // steps of at most kMaxStepTime at lower frame rates. No time is carried over between calls.
    void advanceSimulation(float dt);

    PhysicsMaterial* createMaterial(float staticFriction, float dynamicFriction, float restitution);

    // A simulated box whose mass is density x volume. Query filter data (1, 25, 0, 0).
    [[nodiscard]] ActorHandle createDynamicBox(const glm::vec3& position, const glm::quat& rotation,
                                               const glm::vec3& halfExtents, const PhysicsMaterial* material,
                                               float density);

    // Null (after logging) for fewer than 3 points; needs no world.
    std::shared_ptr<PhysicsTriangleMesh> createTriangleMesh(std::span<const glm::vec3> positions,
                                                            std::span<const std::uint32_t> indices);
    // A static actor carrying the mesh with a uniform scale. Query filter data (1, 25, 0, 0).
    [[nodiscard]] ActorHandle createActorFromTriangleMesh(const std::shared_ptr<PhysicsTriangleMesh>& mesh,
                                                          const glm::vec3& position,
                                                          const glm::quat& rotation,
                                                          const PhysicsMaterial* material, float scale);
    // createTriangleMesh followed by createActorFromTriangleMesh; the actor keeps the mesh alive.
    [[nodiscard]] ActorHandle createActorFromGeometry(const vesk::Geometry& geometry,
                                                      const glm::vec3& position, const glm::quat& rotation,
                                                      const PhysicsMaterial* material, float scale);
    [[nodiscard]] ActorHandle createActorFromGeometry(std::span<const glm::vec3> positions,
                                                      std::span<const std::uint32_t> indices,
                                                      const glm::vec3& position, const glm::quat& rotation,
                                                      const PhysicsMaterial* material, float scale);

    // A capsule controller standing on footPosition (centre = foot + height / 2); height is the total
    // height including both caps. Its capsule's query filter data starts at zero: callers give it the
    // player's or the enemies' group through getActor()->setQueryFilterData.
    [[nodiscard]] ControllerHandle createCharacterController(const glm::vec3& footPosition, float radius,
                                                             float height, const PhysicsMaterial* material);

    // An upright, query-only kinematic capsule (no contacts with anything), query filter data (4, 2, 0, 0).
    [[nodiscard]] ActorHandle createEnemyHurtbox(const glm::vec3& footPosition, const glm::quat& rotation,
                                                 float height, float radius, const PhysicsMaterial* material);

    // Sweeps the box from fromPose to toPose's position (keeping fromPose's rotation) and appends every
    // enemy hurtbox it touches (at most 32, nearest first) to hits. A move of 0.0001 or less reports
    // nothing. Returns whether anything was hit.
    bool sweep(const BoxGeometry& geometry, const PhysicsPose& fromPose, const PhysicsPose& toPose,
               std::vector<SweepHit>& hits);

    // Never set by the game: the physics library has no recording counterpart, so it only documents
    // that no debug recording is ever written.
    bool mOmniPvdEnabled = false;

    // Internal to the physics handles.
    btDiscreteDynamicsWorld& getWorld() const { return *mWorld; }
    void refreshBounds(PhysicsActor& actor);

    static constexpr std::size_t kMaxSweepHits = 32;
    static constexpr float kMinSweepDistance = 0.0001f;
    static constexpr float kMaxStepTime = 1.0f / 60.0f;

private:
    friend class CharacterController;
    explicit PhysicsEngine(PhysicsWorldSettings settings);
    // Builds the world's parts; throws std::bad_alloc when memory runs out.
    void buildWorld();
    void destroyWorld();
    ActorHandle addActor(ActorHandle actor, int group, int mask);

    PhysicsWorldSettings mSettings;

    std::unique_ptr<btDefaultCollisionConfiguration> mCollisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::vector<std::unique_ptr<PhysicsMaterial>> mMaterials;
    std::size_t mControllerCount = 0;
};

} // namespace mirefell
