#include "physics/CharacterController.hpp"

#include "scene/FiniteVector.hpp"

#include "physics/BulletConversions.hpp"
#include "physics/BulletQueries.hpp"
#include "physics/PhysicsActor.hpp"
#include "physics/PhysicsEngine.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace mirefell {

namespace {

// A hair kept between the skin and whatever it stops against, so the next sweep starts clear of it.
constexpr double kBackOff = 0.001;
// Moves shorter than this are not swept at all.
constexpr double kNegligible = 1e-6;
// Wall, second wall (a corner), then give up for this frame: more planes only make corners jitter.
constexpr int kMaxSlideIterations = 4;
constexpr int kMaxRecoveryIterations = 4;
// How hard a controller shoves a crate, whatever its mass: a crate reaches walking speed in about 0.35 s.
constexpr float kMaxPushAcceleration = 20.0f;

using vesk::isFinite;

} // namespace

bool isWalkable(const glm::vec3& surfaceNormal) {
    return surfaceNormal.y >= CharacterController::kSlopeLimit;
}

CharacterController::CharacterController(PhysicsEngine& engine, std::unique_ptr<PhysicsActor> body,
                                         const glm::dvec3& centre, float radius, float height)
    : mEngine(engine), mBody(std::move(body)),
      mSweepShape(std::make_unique<btCapsuleShape>(radius + kContactOffset, height - 2.0f * radius)),
      mPosition(centre), mRadius(radius), mHeight(height) {
    ++mEngine.mControllerCount;
    syncBody();
}

CharacterController::~CharacterController() {
    --mEngine.mControllerCount;
}

void CharacterController::setPosition(const glm::dvec3& centre) {
    mPosition = centre;
    syncBody();
}

glm::dvec3 CharacterController::getFootPosition() const {
    return mPosition - glm::dvec3(0.0, mHeight * 0.5 + kContactOffset, 0.0);
}

void CharacterController::setFootPosition(const glm::dvec3& foot) {
    setPosition(foot + glm::dvec3(0.0, mHeight * 0.5 + kContactOffset, 0.0));
}

std::uint32_t CharacterController::move(const glm::vec3& displacement, float minDistance, float elapsedTime,
                                        const ControllerFilters& filters) {
    if (!isFinite(displacement)) {
        return 0;
    }
    const QueryFilter filter{filters.filterData, filters.filterCallback, &mBody->getBody()};
    const float horizontal = glm::length(glm::vec2(displacement.x, displacement.z));
    mPushSpeed = elapsedTime > 0.0f ? horizontal / elapsedTime : 0.0f;
    mPushTime = std::max(elapsedTime, 0.0f);
    mPushed.clear();

    recoverFromOverlap(filter);
    const glm::dvec3 start = mPosition;
    ConvexHit ground;
    std::uint32_t flags = moveWithStepOffset(displacement, minDistance, kStepOffset, filter, ground);
    // The step offset lifted us onto a slope too steep to stand on, or onto an edge higher than a step:
    // walk again without it, so these act as walls instead of being climbed a step at a time.
    if (climbedTooFar(start, ground)) {
        mPosition = start;
        flags = moveWithStepOffset(displacement, minDistance, 0.0f, filter, ground);
    }
    syncBody();
    return flags;
}

std::uint32_t CharacterController::moveWithStepOffset(const glm::dvec3& displacement, float minDistance,
                                                      float stepOffset, const QueryFilter& filter,
                                                      ConvexHit& ground) {
    const glm::dvec3 horizontal(displacement.x, 0.0, displacement.z);
    const double footHeight = getFootPosition().y;
    std::uint32_t flags = 0;

    const double lift = glm::length(horizontal) > kNegligible ? stepUp(stepOffset, filter) : 0.0;
    if (displacement.y > 0.0) {
        ConvexHit ceiling;
        sweep(glm::dvec3(0.0, displacement.y, 0.0), filter, ceiling);
        flags |= ceiling.hit ? ControllerCollision::Up : 0u;
    }
    flags |= slide(horizontal, minDistance, footHeight, filter);
    flags |= stepDown(lift + std::max(0.0, -displacement.y), filter, ground);
    return flags;
}

double CharacterController::sweep(const glm::dvec3& motion, const QueryFilter& filter, ConvexHit& hit) {
    const double length = glm::length(motion);
    if (length < kNegligible) {
        hit = {};
        return 0.0;
    }
    hit = sweepConvex(mEngine.getWorld(), *mSweepShape, mPosition, mPosition + motion, filter);
    const double travel = hit.hit ? std::max(0.0, hit.fraction * length - kBackOff) : length;
    mPosition += motion * (travel / length);
    return travel;
}

double CharacterController::stepUp(float stepOffset, const QueryFilter& filter) {
    ConvexHit ceiling;
    return sweep(glm::dvec3(0.0, stepOffset, 0.0), filter, ceiling);
}

std::uint32_t CharacterController::slide(const glm::dvec3& motion, float minDistance, double footHeight,
                                         const QueryFilter& filter) {
    std::uint32_t flags = 0;
    glm::dvec3 remaining = motion;
    glm::dvec3 firstPlane(0.0);
    int planes = 0;
    for (int i = 0; i < kMaxSlideIterations; ++i) {
        if (glm::length(remaining) <= std::max<double>(minDistance, kNegligible)) {
            break;
        }
        ConvexHit hit;
        sweep(remaining, filter, hit);
        if (!hit.hit) {
            break;
        }
        flags |= ControllerCollision::Sides;
        if (hit.actor) {
            pushBody(*hit.actor, motion);
        }
        const glm::dvec3 leftover = remaining * (1.0 - static_cast<double>(hit.fraction));
        const glm::dvec3 normal = slidePlaneNormal(hit, footHeight);
        const glm::dvec3 crease = glm::cross(firstPlane, normal);
        const double creaseLength = glm::length(crease);
        if (planes == 0 || creaseLength < kNegligible) {
            remaining = leftover - normal * glm::dot(leftover, normal);
        } else if (planes == 1) {
            // Two walls at once (a corner): only the line along their crease is left.
            remaining = crease * (glm::dot(leftover, crease) / (creaseLength * creaseLength));
        } else {
            break;
        }
        firstPlane = normal;
        ++planes;
        // Never slide back against the wanted direction: that is what makes controllers jitter in corners.
        if (glm::dot(remaining, motion) <= 0.0) {
            break;
        }
    }
    return flags;
}

glm::dvec3 CharacterController::slidePlaneNormal(const ConvexHit& hit, double footHeight) const {
    // A walkable surface no higher than a step is slid along as it is, which walks us up ramps. Everything
    // else is a wall: its normal is laid flat so sliding along it never gains height.
    const bool lowEnough = hit.point.y - footHeight <= kStepOffset;
    if (isWalkable(hit.normal) && isWalkable(hit.surfaceNormal) && lowEnough) {
        return glm::dvec3(hit.normal);
    }
    const glm::dvec3 flat(hit.normal.x, 0.0, hit.normal.z);
    const double length = glm::length(flat);
    return length > kNegligible ? flat / length : glm::dvec3(hit.normal);
}

std::uint32_t CharacterController::stepDown(double distance, const QueryFilter& filter, ConvexHit& ground) {
    sweep(glm::dvec3(0.0, -distance, 0.0), filter, ground);
    return ground.hit ? ControllerCollision::Down : 0u;
}

bool CharacterController::climbedTooFar(const glm::dvec3& start, const ConvexHit& ground) const {
    if (!ground.hit || mPosition.y <= start.y) {
        return false;
    }
    const double startFoot = start.y - (mHeight * 0.5 + kContactOffset);
    return !isWalkable(ground.surfaceNormal) || ground.point.y > startFoot + kStepOffset;
}

void CharacterController::recoverFromOverlap(const QueryFilter& filter) {
    for (int i = 0; i < kMaxRecoveryIterations; ++i) {
        syncBody();
        const Overlap overlap = deepestOverlap(mEngine.getWorld(), mBody->getBody(), filter);
        if (overlap.depth <= 0.0f) {
            return;
        }
        mPosition += glm::dvec3(overlap.direction) * (static_cast<double>(overlap.depth) + kBackOff);
    }
    syncBody();
}

void CharacterController::pushBody(PhysicsActor& actor, const glm::dvec3& motion) {
    const glm::dvec3 horizontal(motion.x, 0.0, motion.z);
    const double length = glm::length(horizontal);
    const bool pushedAlready = std::ranges::find(mPushed, &actor) != mPushed.end();
    if (actor.getKind() != PhysicsActorKind::Dynamic || mPushSpeed <= 0.0f || length < kNegligible ||
        pushedAlready) {
        return;
    }
    // Speed the body up towards our own speed along our direction, but only as a firm shove would: an
    // unlimited push rams a crate into the wall behind it every frame until it pops out sideways.
    const btVector3 direction = toBt(horizontal / length);
    btRigidBody& body = actor.getBody();
    const btScalar along = body.getLinearVelocity().dot(direction);
    const btScalar gain = std::min(mPushSpeed - along, kMaxPushAcceleration * mPushTime);
    if (gain <= 0.0f || body.getInvMass() <= 0.0f) {
        return;
    }
    mPushed.push_back(&actor);
    body.activate(true);
    body.applyCentralImpulse(direction * (gain / body.getInvMass()));
}

void CharacterController::syncBody() {
    mBody->moveKinematic({glm::vec3(mPosition), glm::quat(1, 0, 0, 0)});
}

} // namespace mirefell
