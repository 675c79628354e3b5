#pragma once
// Plain data shared between the physics world and the game objects that use it.
// Nothing here depends on the physics library.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace mirefell {

class PhysicsActor;

// Query groups carried in word0 of a shape's query filter data; a query's own word0 is a mask of them.
namespace PhysicsGroup {
inline constexpr std::uint32_t World = 1;   // room and prop meshes, crates
inline constexpr std::uint32_t Hurtbox = 4; // enemy hurtboxes, found only by the sword
inline constexpr std::uint32_t Player = 8;  // the player's controller capsule
inline constexpr std::uint32_t Enemy = 16;  // enemy and boss controller capsules
// What an enemy's controller collides with: world, player and other enemies, never hurtboxes.
inline constexpr std::uint32_t EnemyMoveMask = World | Player | Enemy;
} // namespace PhysicsGroup

// Four words per shape. word0 is the group, word1 is kept for the record, word2 and word3 stay 0.
struct PhysicsFilterData {
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;
    std::uint32_t word2 = 0;
    std::uint32_t word3 = 0;

    bool isZero() const { return (word0 | word1 | word2 | word3) == 0; }
    bool operator==(const PhysicsFilterData&) const = default;
};

// Tag values of PhysicsUserData.
inline constexpr std::int32_t kEnemyHurtboxTag = 2;
inline constexpr std::int32_t kTriggerTag = 3; // reserved: no object in the game carries it

// What an actor's user data points at; the record lives inside its owning game object.
struct PhysicsUserData {
    std::int32_t tag = 0;
    void* owner = nullptr;
};

// A rigid transform: position and unit rotation.
struct PhysicsPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Surface response of a body. The physics library keeps one friction coefficient per body, so
// bodies use the dynamic friction; contacts average the two bodies' values.
struct PhysicsMaterial {
    float staticFriction = 0.5f;
    float dynamicFriction = 0.5f;
    float restitution = 0.0f;
};

// The one swept shape the game needs: a box of half extents (the sword's blade).
struct BoxGeometry {
    glm::vec3 halfExtents{0.5f};
};

// One shape met by a sweep.
struct SweepHit {
    PhysicsActor* actor = nullptr;
    glm::vec3 position{0.0f}; // first contact point, world space
    glm::vec3 normal{0.0f};   // contact normal, pointing back against the sweep
    float distance = 0.0f;    // travelled along the sweep when the contact began
    bool blocking = false;    // false for a touching hit
};

// How a query treats a candidate shape.
enum class QueryHitType { None, Touch, Block };

// Game-side filter consulted for every candidate shape that passed the filter-data test.
class IQueryFilterCallback {
public:
    virtual ~IQueryFilterCallback() = default;
    virtual QueryHitType preFilter(const PhysicsFilterData& queryData,
                                   const PhysicsActor& candidate) const = 0;
};

// How a character controller's move sees the world: filter data (all zero meets every shape) and an
// optional callback. Only blocking shapes stop a controller.
struct ControllerFilters {
    PhysicsFilterData filterData{};
    const IQueryFilterCallback* filterCallback = nullptr;
};

// What a controller's move touched.
namespace ControllerCollision {
inline constexpr std::uint32_t Sides = 1;
inline constexpr std::uint32_t Up = 2;
inline constexpr std::uint32_t Down = 4;
} // namespace ControllerCollision

} // namespace mirefell
