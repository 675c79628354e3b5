/*
 * Owns the Bullet world and everything it is built on, steps it, and makes the bodies that live in
 * it. Each factory checks its input, logs and returns null on failure, and otherwise builds a
 * PhysicsActor and passes it through addActor, which ties it to the current world. Two separate
 * filters apply: the group and mask given to addActor decide which bodies meet in the simulation,
 * while the filter data stored on the actor is for queries such as sweep. Handles point back into
 * the engine and its world, so they have to be gone before the world is rebuilt or destroyed.
 */
#include "physics/PhysicsEngine.hpp"

#include "scene/FiniteVector.hpp"

#include "physics/BulletConversions.hpp"
#include "physics/BulletQueries.hpp"
#include "physics/QueryFilters.hpp"
#include "scene/Geometry.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <optional>

namespace mirefell {

namespace {

// These words go into an actor's query filter data; they have no influence on which pairs the
// simulation forms.
constexpr PhysicsFilterData kWorldFilterData{PhysicsGroup::World, 25, 0, 0};
constexpr PhysicsFilterData kHurtboxFilterData{PhysicsGroup::Hurtbox, 2, 0, 0};

using vesk::isFinite;

// A unit rotation, or nothing when the given one cannot be normalised.
bool normalizedRotation(const glm::quat& rotation, glm::quat& unit) {
    const float length = glm::length(rotation);
    // A zero quaternion has no direction to keep, and dividing by a tiny length would blow up
    // rounding errors. On failure unit is left unwritten, so callers must test the result before
    // using it.
    if (!std::isfinite(length) || length < 1e-6f) {
        return false;
    }
    unit = rotation / length;
    return true;
}

// Contacts combine two bodies' friction and restitution by their average, which keeps a material's
// numbers meaning the same thing whatever it rests on.
btScalar averageFriction(const btCollisionObject* first, const btCollisionObject* second) {
    // For example, 0.8 against 0.4 gives 0.6, where Bullet's default rule would multiply them to
    // 0.32.
    return (first->getFriction() + second->getFriction()) * 0.5f;
}

btScalar averageRestitution(const btCollisionObject* first, const btCollisionObject* second) {
    return (first->getRestitution() + second->getRestitution()) * 0.5f;
}

// Contacts on a mesh triangle get their normal corrected near edges shared with a flat neighbour, so the
// seams of a floor do not kick sliding crates into the air. Room meshes may face either way.
bool smoothMeshContacts(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart,
                        int firstIndex, const btCollisionObjectWrapper* second, int secondPart,
                        int secondIndex) {
    constexpr int kDoubleSided = BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED;
    // The mesh can be on either side of the contact, but the library's edge helper expects the
    // triangle first, with its own part and index. Bullet calls this only when one of the bodies
    // carries the custom material flag, which createActorFromTriangleMesh sets.
    if (first->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, first, second, firstPart, firstIndex, kDoubleSided);
    } else {
        btAdjustInternalEdgeContacts(point, second, first, secondPart, secondIndex, kDoubleSided);
    }
    return true;
}

// Collects every touching shape of a sweep (up to the fixed buffer) and the nearest blocking one.
class SweepTouches final : public btCollisionWorld::ConvexResultCallback {
public:
    // The filter is held by reference and must outlive the callback.
    SweepTouches(const QueryFilter& filter, float distance) : mFilter(filter), mDistance(distance) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // This replaces Bullet's own group and mask test, so a sweep can find hurtboxes even
        // though their simulation mask is empty.
        return classifyObject(mFilter, *object) != QueryHitType::None;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        // Despite its name, the hit point of a convex sweep is already in world space; only the
        // normal may still need rotating out of the object's frame. The distance is the hit
        // fraction scaled by the sweep length: 0.25 of a 2 unit sweep is 0.5.
        SweepHit hit{
            .actor = static_cast<PhysicsActor*>(object->getUserPointer()),
            .position = toGlm(result.m_hitPointLocal),
            .normal =
                toGlm(normalInWorldSpace ? result.m_hitNormalLocal
                                         : object->getWorldTransform().getBasis() * result.m_hitNormalLocal),
            .distance = result.m_hitFraction * mDistance,
        };
        if (classifyObject(mFilter, *object) == QueryHitType::Block) {
            if (!block || hit.distance < block->distance) {
                hit.blocking = true;
                block = hit;
                // Nothing behind a blocking shape counts any more.
                m_closestHitFraction = result.m_hitFraction;
            }
        } else if (touchCount < touches.size()) {
            // Shapes arrive in the order Bullet visits them, not by distance, which is why sweep
            // sorts them later. Once the buffer is full further touches are ignored, but the
            // blocking hit has its own slot and is still tracked.
            touches[touchCount++] = hit;
        }
        // A touch leaves the fraction as it was, so the search goes on past it; only a block
        // shortens the sweep.
        return m_closestHitFraction;
    }

    std::array<SweepHit, PhysicsEngine::kMaxSweepHits> touches{};
    std::size_t touchCount = 0;
    std::optional<SweepHit> block;

private:
    const QueryFilter& mFilter;
    float mDistance;
};

} // namespace

std::expected<std::unique_ptr<PhysicsEngine>, std::string>
PhysicsEngine::create(PhysicsWorldSettings settings) {
    // NaN or infinite gravity would spread into the velocity and position of the dynamic bodies on
    // the first step.
    if (!isFinite(settings.gravity)) {
        return std::unexpected("Error while starting physics: gravity must be finite");
    }
    std::unique_ptr<PhysicsEngine> engine(new PhysicsEngine(settings));
    try {
        // If an allocation fails halfway, the engine handle destroys what was already built;
        // destroyWorld copes with members that are still null.
        engine->buildWorld();
    } catch (const std::bad_alloc&) {
        return std::unexpected("Error while starting physics: the world could not be created");
    }
    return engine;
}

PhysicsEngine::PhysicsEngine(PhysicsWorldSettings settings) : mSettings(settings) {}

PhysicsEngine::~PhysicsEngine() {
    destroyWorld();
}

void PhysicsEngine::buildWorld() {
    mCollisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mCollisionConfiguration.get());
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to these four objects, so they are built before it and must
    // outlive it.
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                       mCollisionConfiguration.get());
    mWorld->setGravity(toBt(mSettings.gravity));
    // These hooks are global variables of the library, shared by every Bullet world in the process
    // rather than belonging to this one.
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
    gContactAddedCallback = smoothMeshContacts;
}

void PhysicsEngine::destroyWorld() {
    // A handle still alive here would later take its body out of a world that is gone.
    assert(!mWorld || mWorld->getNumCollisionObjects() == 0);
    // Pointers returned by createMaterial end here, so materials must be created again after a
    // rebuild.
    mMaterials.clear();
    // The world first, then what it was built on.
    mWorld.reset();
    mSolver.reset();
    mBroadphase.reset();
    mDispatcher.reset();
    mCollisionConfiguration.reset();
}

void PhysicsEngine::rebuild() {
    destroyWorld();
    buildWorld();
}

std::size_t PhysicsEngine::getActorCount() const {
    // Counts every body in the world, including controller capsules and hurtboxes.
    return static_cast<std::size_t>(mWorld->getNumCollisionObjects());
}

void PhysicsEngine::advanceSimulation(float dt) {
    // A zero, negative or non-finite frame time leaves the world untouched.
    if (!std::isfinite(dt) || dt <= 0.0f) {
        return;
    }
    // The whole frame time is simulated, in equal steps no longer than kMaxStepTime: the library's box
    // contacts on large mesh triangles let resting crates sink through the floor with longer steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxStepTime - 1e-3f)));
    for (int i = 0; i < steps; ++i) {
        // With zero as the substep limit Bullet simulates exactly the time passed in as a single
        // step, instead of saving it up for its own fixed tick.
        mWorld->stepSimulation(dt / static_cast<float>(steps), 0);
    }
}

PhysicsMaterial* PhysicsEngine::createMaterial(float staticFriction, float dynamicFriction,
                                               float restitution) {
    const bool valid = std::isfinite(staticFriction) && std::isfinite(dynamicFriction) &&
                       std::isfinite(restitution) && staticFriction >= 0.0f && dynamicFriction >= 0.0f &&
                       restitution >= 0.0f && restitution <= 1.0f;
    if (!valid) {
        spdlog::error("Error while creating material: friction must not be negative and restitution must lie "
                      "in [0, 1]");
        return nullptr;
    }
    // Each material has its own allocation, so the returned pointer stays valid while the vector
    // grows. The engine keeps ownership. Bodies copy the dynamic friction and restitution when
    // they are built; PhysicsActor does not use the static friction.
    mMaterials.push_back(std::make_unique<PhysicsMaterial>(staticFriction, dynamicFriction, restitution));
    return mMaterials.back().get();
}

ActorHandle PhysicsEngine::createDynamicBox(const glm::vec3& position, const glm::quat& rotation,
                                            const glm::vec3& halfExtents, const PhysicsMaterial* material,
                                            float density) {
    if (!material) {
        spdlog::error("Error while creating dynamic box: no material");
        return nullptr;
    }
    glm::quat unit;
    // The rotation is tested last and fills in unit as a side effect, so unit may be read only
    // once the whole check has passed.
    const bool valid = isFinite(position) && isFinite(halfExtents) &&
                       glm::all(glm::greaterThan(halfExtents, glm::vec3(0.0f))) && std::isfinite(density) &&
                       density > 0.0f && normalizedRotation(rotation, unit);
    if (!valid) {
        spdlog::error("Error while creating dynamic box");
        return nullptr;
    }
    // The factor 8 turns the product of half extents into the full volume: half extents of 0.5 and
    // a density of 10 give 10 * 8 * 0.125 = 10.
    const float mass = density * 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    auto actor = ActorHandle(new PhysicsActor(*this, PhysicsActorKind::Dynamic,
                                              std::make_unique<btBoxShape>(toBt(halfExtents)), mass,
                                              {position, unit}, *material));
    actor->setQueryFilterData(kWorldFilterData);
    // Bullet pairs two bodies only if each one's mask accepts the other's group. Crates accept
    // everything, so they meet meshes, controller capsules and each other, but not hurtboxes,
    // whose mask is empty.
    return addActor(std::move(actor), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

std::shared_ptr<PhysicsTriangleMesh>
PhysicsEngine::createTriangleMesh(std::span<const glm::vec3> positions,
                                  std::span<const std::uint32_t> indices) {
    return PhysicsTriangleMesh::create(positions, indices);
}

ActorHandle PhysicsEngine::createActorFromTriangleMesh(const std::shared_ptr<PhysicsTriangleMesh>& mesh,
                                                       const glm::vec3& position, const glm::quat& rotation,
                                                       const PhysicsMaterial* material, float scale) {
    // The mesh test also covers createActorFromGeometry, which passes on the result of
    // createTriangleMesh without looking at it.
    if (!material || !mesh) {
        spdlog::error("Error while creating actor from triangle mesh: no material or mesh");
        return nullptr;
    }
    glm::quat unit;
    if (!isFinite(position) || !normalizedRotation(rotation, unit)) {
        spdlog::error("Error while creating actor from triangle mesh: actor could not be created");
        return nullptr;
    }
    if (!std::isfinite(scale) || scale <= 0.0f) {
        spdlog::error("Error while creating actor from triangle mesh: shape could not be created");
        return nullptr;
    }
    // The scaled wrapper shares the mesh's tree, so one mesh serves any number of actors and scales.
    auto shape =
        std::make_unique<btScaledBvhTriangleMeshShape>(&mesh->getShape(), btVector3(scale, scale, scale));
    auto actor = ActorHandle(new PhysicsActor(*this, PhysicsActorKind::Static, std::move(shape), 0.0f,
                                              {position, unit}, *material));
    // The scaled shape holds only a plain pointer to the mesh's shape, so the actor shares
    // ownership of the mesh to keep it alive.
    actor->mMesh = mesh;
    btRigidBody& body = actor->getBody();
    // Without this flag Bullet would not call smoothMeshContacts for contacts with this body.
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    actor->setQueryFilterData(kWorldFilterData);
    return addActor(std::move(actor), btBroadphaseProxy::StaticFilter,
                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

ActorHandle PhysicsEngine::createActorFromGeometry(const vesk::Geometry& geometry, const glm::vec3& position,
                                                   const glm::quat& rotation, const PhysicsMaterial* material,
                                                   float scale) {
    return createActorFromGeometry(geometry.getPositions(), geometry.getIndices(), position, rotation,
                                   material, scale);
}

ActorHandle PhysicsEngine::createActorFromGeometry(std::span<const glm::vec3> positions,
                                                   std::span<const std::uint32_t> indices,
                                                   const glm::vec3& position, const glm::quat& rotation,
                                                   const PhysicsMaterial* material, float scale) {
    return createActorFromTriangleMesh(createTriangleMesh(positions, indices), position, rotation, material,
                                       scale);
}

ControllerHandle PhysicsEngine::createCharacterController(const glm::vec3& footPosition, float radius,
                                                          float height, const PhysicsMaterial* material) {
    if (!material) {
        spdlog::error("Error while creating character controller: no material");
        return nullptr;
    }
    // Bullet's capsule height leaves out the two round caps: a height of 1.8 with a radius of 0.3
    // leaves a cylinder of 1.2.
    const float cylinder = height - 2.0f * radius;
    const bool valid = isFinite(footPosition) && std::isfinite(radius) && std::isfinite(height) &&
                       radius > 0.0f && cylinder > 0.0f && CharacterController::kStepOffset <= height;
    if (!valid) {
        spdlog::error("Error while creating character controller: invalid foot position, radius or height");
        return nullptr;
    }
    const glm::vec3 centre = footPosition + glm::vec3(0.0f, height * 0.5f, 0.0f);
    auto body = ActorHandle(new PhysicsActor(*this, PhysicsActorKind::Kinematic,
                                             std::make_unique<btCapsuleShape>(radius, cylinder), 0.0f,
                                             {centre, glm::quat(1, 0, 0, 0)}, *material));
    // Kinematic capsules meet crates in the simulation, but not the static world or each other.
    body = addActor(std::move(body), btBroadphaseProxy::StaticFilter,
                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // The controller takes over the body and keeps its centre in double precision, so the centre
    // is computed again here instead of widening the float one. No query filter data is set on the
    // capsule; the caller does that through getActor.
    return ControllerHandle(new CharacterController(
        *this, std::move(body), glm::dvec3(footPosition) + glm::dvec3(0.0, height * 0.5, 0.0), radius,
        height));
}

ActorHandle PhysicsEngine::createEnemyHurtbox(const glm::vec3& footPosition, const glm::quat& rotation,
                                              float height, float radius, const PhysicsMaterial* material) {
    if (!material) {
        spdlog::error("Error while creating enemy hurtbox: no material");
        return nullptr;
    }
    glm::quat unit;
    if (!isFinite(footPosition) || !normalizedRotation(rotation, unit)) {
        spdlog::error("Error while creating enemy hurtbox: actor could not be created");
        return nullptr;
    }
    // Half the length of the straight part: a height of 1.8 and a radius of 0.4 give 0.5, so the
    // cylinder is 1.0 long. Zero is accepted, unlike for a controller, and makes the capsule a
    // sphere.
    const float halfHeight = height * 0.5f - radius;
    if (!std::isfinite(radius) || !std::isfinite(height) || radius <= 0.0f || halfHeight < 0.0f) {
        spdlog::error("Error while creating enemy hurtbox: shape could not be created");
        return nullptr;
    }
    // The library's capsules stand along Y already, so no extra shape rotation is needed.
    const glm::vec3 centre = footPosition + glm::vec3(0.0f, height * 0.5f, 0.0f);
    auto actor = ActorHandle(new PhysicsActor(*this, PhysicsActorKind::Kinematic,
                                              std::make_unique<btCapsuleShape>(radius, 2.0f * halfHeight),
                                              0.0f, {centre, unit}, *material));
    btRigidBody& body = actor->getBody();
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    actor->setQueryFilterData(kHurtboxFilterData);
    // Query-only: an empty mask keeps it out of every simulated pair.
    return addActor(std::move(actor), btBroadphaseProxy::StaticFilter, 0);
}

bool PhysicsEngine::sweep(const BoxGeometry& geometry, const PhysicsPose& fromPose, const PhysicsPose& toPose,
                          std::vector<SweepHit>& hits) {
    const glm::vec3 d = toPose.position - fromPose.position;
    const float distance = glm::length(d);
    glm::quat rotation;
    // Moves no longer than kMinSweepDistance and unusable input report no hit and leave hits as it
    // was.
    if (!std::isfinite(distance) || distance <= kMinSweepDistance ||
        !normalizedRotation(fromPose.rotation, rotation) || !isFinite(fromPose.position) ||
        !glm::all(glm::greaterThan(geometry.halfExtents, glm::vec3(0.0f)))) {
        return false;
    }
    btBoxShape box(toBt(geometry.halfExtents));
    // The default margin would round a thin blade off to nothing.
    box.setMargin(std::min(box.getMargin(), 0.001f));

    const QueryFilter filter{{.word0 = PhysicsGroup::Hurtbox}, &SwordQueryFilter::instance(), nullptr};
    SweepTouches callback(filter, distance);
    // Both ends use the starting rotation, so the box only translates; the rotation in toPose is
    // ignored.
    mWorld->convexSweepTest(&box, toBt(PhysicsPose{fromPose.position, rotation}),
                            toBt(PhysicsPose{toPose.position, rotation}), callback, 0.0f);

    auto touches = std::span(callback.touches).first(callback.touchCount);
    std::ranges::sort(touches, {}, &SweepHit::distance);
    // True means that at least one hit is appended below: either there is a block, or no touch
    // gets dropped.
    const bool anything = !touches.empty() || callback.block;
    // Hits are added after whatever the caller already has in the vector, which is never cleared
    // here.
    hits.reserve(hits.size() + touches.size() + (callback.block ? 1 : 0));
    for (const SweepHit& hit : touches) {
        // Touches behind the block can have been recorded before the block was found. With touches
        // at 0.4 and 1.2 and a block at 0.9, only the one at 0.4 is kept; a touch level with the
        // block stays.
        if (!callback.block || hit.distance <= callback.block->distance) {
            hits.push_back(hit);
        }
    }
    if (callback.block) {
        // The block goes last because no kept touch lies beyond it, so the appended hits run from
        // near to far.
        hits.push_back(*callback.block);
    }
    return anything;
}

void PhysicsEngine::refreshBounds(PhysicsActor& actor) {
    // A body has no broadphase handle until it is added to a world. Once it is in, its bounds must
    // follow a move at once, or queries before the next step would look for it in its old place.
    if (actor.getBody().getBroadphaseHandle()) {
        mWorld->updateSingleAabb(&actor.getBody());
    }
}

ActorHandle PhysicsEngine::addActor(ActorHandle actor, int group, int mask) {
    mWorld->addRigidBody(&actor->getBody(), group, mask);
    // The destructor of the actor removes the body only when this is set, so bodies have to enter
    // the world through here.
    actor->mWorld = mWorld.get();
    return actor;
}

} // namespace mirefell
