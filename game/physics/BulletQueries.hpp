#pragma once
// Filtered queries on the physics library's world, shared by the engine's sweep and the character
// controller. Only the physics sources include this.

#include "physics/PhysicsTypes.hpp"

#include <glm/glm.hpp>

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace mirefell {

// Which shapes a query sees: the filter rules plus one object to skip (the querying controller's capsule).
struct QueryFilter {
    PhysicsFilterData data{};
    const IQueryFilterCallback* callback = nullptr;
    const btCollisionObject* ignore = nullptr;
};

QueryHitType classifyObject(const QueryFilter& filter, const btCollisionObject& object);

// The first blocking contact of a convex shape moved without rotation from one point to another.
struct ConvexHit {
    bool hit = false;
    float fraction = 1.0f;         // of the move, where the contact begins
    glm::vec3 normal{0.0f};        // contact normal, facing back against the move
    glm::vec3 surfaceNormal{0.0f}; // the touched triangle's face normal (contact normal for convex shapes)
    glm::vec3 point{0.0f};
    PhysicsActor* actor = nullptr;
};

// Contacts that begin within a hair of each other count as one contact; among them the one whose surface
// faces most upwards is reported, so a capsule landing on a step edge sees the step's top, not its face.
ConvexHit sweepConvex(const btCollisionWorld& world, const btConvexShape& shape, const glm::dvec3& from,
                      const glm::dvec3& to, const QueryFilter& filter);

// The deepest overlap of an object with blocking shapes: how far to move it, and in which direction, to
// separate it (zero depth when nothing overlaps).
struct Overlap {
    float depth = 0.0f;
    glm::vec3 direction{0.0f};
};
Overlap deepestOverlap(btCollisionWorld& world, btCollisionObject& object, const QueryFilter& filter);

} // namespace mirefell
