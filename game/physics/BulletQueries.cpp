/*
 * Answers two questions against the Bullet world: what a moving convex shape hits first, and how
 * deeply an object is sunk into others. Each function fills a callback object, lets Bullet feed it
 * contacts and returns the result it gathered. Both callbacks filter candidates through
 * classifyObject before contacts are computed, and only those classified as Block take part.
 */
#include "physics/BulletQueries.hpp"

#include "physics/BulletConversions.hpp"
#include "physics/PhysicsActor.hpp"
#include "physics/PhysicsTriangleMesh.hpp"
#include "physics/QueryFilters.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace mirefell {

// The ignored object and objects without an actor are dropped before the filter runs, since it
// takes the actor by reference. The cast is unchecked, so a user pointer on a collision object has
// to be a PhysicsActor.
QueryHitType classifyObject(const QueryFilter& filter, const btCollisionObject& object) {
    const auto* actor = static_cast<const PhysicsActor*>(object.getUserPointer());
    if (&object == filter.ignore || !actor) {
        return QueryHitType::None;
    }
    return classifyCandidate(filter.data, filter.callback, *actor);
}

namespace {

// Fraction window inside which two contacts count as simultaneous.
constexpr float kTieDistance = 0.0005f;

// Looks up the normal of the triangle that was hit, since the contact normal at an edge can lean
// away from the face. Without a mesh, triangle information or a usable normal, it falls back to
// the contact normal.
glm::vec3 surfaceNormalOf(const btCollisionWorld::LocalConvexResult& result, const glm::vec3& contactNormal) {
    const auto* actor = static_cast<const PhysicsActor*>(result.m_hitCollisionObject->getUserPointer());
    const PhysicsTriangleMesh* mesh = actor ? actor->getTriangleMesh() : nullptr;
    if (!mesh || !result.m_localShapeInfo) {
        return contactNormal;
    }
    const glm::vec3 local =
        mesh->getTriangleNormal(static_cast<std::size_t>(result.m_localShapeInfo->m_triangleIndex));
    // A zero normal has no direction to turn into world space.
    if (glm::dot(local, local) == 0.0f) {
        return contactNormal;
    }
    // Only the basis is applied, as a direction must not be shifted by the object's position.
    glm::vec3 world = toGlm(result.m_hitCollisionObject->getWorldTransform().getBasis() * toBt(local));
    // Triangles are two-sided: use the face the shape came from.
    return glm::dot(world, contactNormal) < 0.0f ? -world : world;
}

class ClosestBlockingSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestBlockingSweep(const QueryFilter& filter, const glm::vec3& direction, float tieFraction)
        : mFilter(filter), mDirection(direction), mTieFraction(tieFraction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return classifyObject(mFilter, *object) == QueryHitType::Block;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        glm::vec3 normal =
            toGlm(normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal);
        // Turns the normal against the movement, so it faces the side the shape came from.
        if (glm::dot(normal, mDirection) > 0.0f) {
            normal = -normal;
        }
        const glm::vec3 surface = surfaceNormalOf(result, normal);
        const float fraction = result.m_hitFraction;
        // With a kept hit at 0.500 and a tie width of 0.005, a contact at 0.490 is earlier and
        // replaces it. One at 0.498 is a tie and wins only if its surface points further up, so
        // floor beats wall.
        const bool earlier = !hit.hit || fraction < hit.fraction - mTieFraction;
        if (earlier || surface.y > hit.surfaceNormal.y) {
            hit.normal = normal;
            hit.surfaceNormal = surface;
            hit.point = toGlm(result.m_hitPointLocal);
            hit.actor = static_cast<PhysicsActor*>(result.m_hitCollisionObject->getUserPointer());
        }
        // In a tie the smaller fraction is kept whichever contact wins, so the shape is never
        // reported as travelling past the nearer one.
        hit.fraction = earlier ? fraction : std::min(fraction, hit.fraction);
        hit.hit = true;
        // Keep later contacts just behind the closest one coming, so ties can still be compared.
        m_closestHitFraction = std::min(1.0f, hit.fraction + mTieFraction);
        return m_closestHitFraction;
    }

    ConvexHit hit;

private:
    const QueryFilter& mFilter;
    glm::vec3 mDirection;
    float mTieFraction;
};

class DeepestOverlap final : public btCollisionWorld::ContactResultCallback {
public:
    DeepestOverlap(const QueryFilter& filter, const btCollisionObject& self) : mFilter(filter), mSelf(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return classifyObject(mFilter, *object) == QueryHitType::Block;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float distance = point.getDistance();
        // Negative distance means overlap. With a depth of 0.02 kept, a contact at -0.01 is
        // skipped and one at -0.03 replaces it.
        if (distance >= 0.0f || -distance <= overlap.depth) {
            return 0;
        }
        // The normal points from the second object towards the first; we want it pointing towards ours.
        glm::vec3 normal = toGlm(point.m_normalWorldOnB);
        if (first->getCollisionObject() != &mSelf) {
            normal = -normal;
        }
        overlap.depth = -distance;
        overlap.direction = normal;
        return 0;
    }

    Overlap overlap;

private:
    const QueryFilter& mFilter;
    const btCollisionObject& mSelf;
};

} // namespace

ConvexHit sweepConvex(const btCollisionWorld& world, const btConvexShape& shape, const glm::dvec3& from,
                      const glm::dvec3& to, const QueryFilter& filter) {
    const glm::dvec3 move = to - from;
    const double length = glm::length(move);
    // Too short a move has no reliable direction, and the divisions by length below would break
    // down at zero.
    if (length < 1e-7) {
        return {};
    }
    const glm::vec3 direction = glm::vec3(move / length);
    // Turns the tie distance into a fraction of this move: over a length of 0.1 it becomes 0.005.
    ClosestBlockingSweep callback(filter, direction, static_cast<float>(kTieDistance / length));
    // Both ends keep the identity rotation, so the shape is swept without turning.
    btTransform start = btTransform::getIdentity();
    btTransform end = btTransform::getIdentity();
    start.setOrigin(toBt(from));
    end.setOrigin(toBt(to));
    world.convexSweepTest(&shape, start, end, callback, 0.0f);
    return callback.hit;
}

Overlap deepestOverlap(btCollisionWorld& world, btCollisionObject& object, const QueryFilter& filter) {
    DeepestOverlap callback(filter, object);
    world.contactTest(&object, callback);
    // If nothing blocking overlaps, this is still the default Overlap.
    return callback.overlap;
}

} // namespace mirefell
