#pragma once
// The game's only door to the physics library (Bullet, single precision). Game objects see the small
// handle types below (PhysicsActor, CharacterController, PhysicsMaterial, PhysicsTriangleMesh) and keep
// plain, non-owning pointers to them; this class owns every one of them and frees them on shutdown.

#include "physics/CharacterController.hpp"
#include "physics/PhysicsActor.hpp"
#include "physics/PhysicsTriangleMesh.hpp"
#include "physics/PhysicsTypes.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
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

class PhysicsEngine {
public:
    PhysicsEngine();
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    // Builds a fresh world (shutting any previous one down first). Gravity (0, -9.81, 0).
    bool init();
    // Releases every controller, actor and material, then the world. Safe to call twice.
    void shutdown();
    bool isInitialized() const { return mWorld != nullptr; }
    // Live objects of the current world (controller capsules count as actors).
    std::size_t getActorCount() const { return mActors.size(); }
    std::size_t getControllerCount() const { return mControllers.size(); }
    std::size_t getMaterialCount() const { return mMaterials.size(); }

    // Advances the world by exactly dt seconds: one step at 60 frames per second and faster, equal
    // steps of at most kMaxStepTime at lower frame rates. No time is carried over between calls.
    void advanceSimulation(float dt);

    PhysicsMaterial* createMaterial(float staticFriction, float dynamicFriction, float restitution);

    // A simulated box whose mass is density x volume. Query filter data (1, 25, 0, 0).
    PhysicsActor* createDynamicBox(const glm::vec3& position, const glm::quat& rotation,
                                   const glm::vec3& halfExtents, const PhysicsMaterial* material,
                                   float density);

    // Null (after logging) for fewer than 3 points; needs no world.
    std::shared_ptr<PhysicsTriangleMesh> createTriangleMesh(std::span<const glm::vec3> positions,
                                                            std::span<const std::uint32_t> indices);
    // A static actor carrying the mesh with a uniform scale. Query filter data (1, 25, 0, 0).
    PhysicsActor* createActorFromTriangleMesh(const std::shared_ptr<PhysicsTriangleMesh>& mesh,
                                              const glm::vec3& position, const glm::quat& rotation,
                                              const PhysicsMaterial* material, float scale);
    // createTriangleMesh followed by createActorFromTriangleMesh; the actor keeps the mesh alive.
    PhysicsActor* createActorFromGeometry(const vesk::Geometry& geometry, const glm::vec3& position,
                                          const glm::quat& rotation, const PhysicsMaterial* material,
                                          float scale);
    PhysicsActor* createActorFromGeometry(std::span<const glm::vec3> positions,
                                          std::span<const std::uint32_t> indices, const glm::vec3& position,
                                          const glm::quat& rotation, const PhysicsMaterial* material,
                                          float scale);

    // A capsule controller standing on footPosition (centre = foot + height / 2); height is the total
    // height including both caps. Its capsule's query filter data starts at zero: callers give it the
    // player's or the enemies' group through getActor()->setQueryFilterData.
    CharacterController* createCharacterController(const glm::vec3& footPosition, float radius, float height,
                                                   const PhysicsMaterial* material);

    // An upright, query-only kinematic capsule (no contacts with anything), query filter data (4, 2, 0, 0).
    PhysicsActor* createEnemyHurtbox(const glm::vec3& footPosition, const glm::quat& rotation, float height,
                                     float radius, const PhysicsMaterial* material);

    // Sweeps the box from fromPose to toPose's position (keeping fromPose's rotation) and appends every
    // enemy hurtbox it touches (at most 32, nearest first) to hits. A move of 0.0001 or less reports
    // nothing. Returns whether anything was hit.
    bool sweep(const BoxGeometry& geometry, const PhysicsPose& fromPose, const PhysicsPose& toPose,
               std::vector<SweepHit>& hits);

    // Never set by the game: the physics library has no recording counterpart, so it only documents
    // that no debug recording is ever written.
    bool mOmniPvdEnabled = false;

    // Internal to the physics handles.
    btDiscreteDynamicsWorld* getWorld() const { return mWorld.get(); }
    void releaseActor(PhysicsActor* actor);
    void releaseController(CharacterController* controller);
    void refreshBounds(PhysicsActor& actor);

    static constexpr std::size_t kMaxSweepHits = 32;
    static constexpr float kMinSweepDistance = 0.0001f;
    static constexpr float kMaxStepTime = 1.0f / 60.0f;

private:
    PhysicsActor* addActor(std::unique_ptr<PhysicsActor> actor, int group, int mask);

    std::unique_ptr<btDefaultCollisionConfiguration> mCollisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::vector<std::unique_ptr<PhysicsMaterial>> mMaterials;
    std::unordered_map<const PhysicsActor*, std::unique_ptr<PhysicsActor>> mActors;
    std::unordered_map<const CharacterController*, std::unique_ptr<CharacterController>> mControllers;
};

} // namespace mirefell
