/*
 * Ties one Bullet rigid body to its shape and motion state, and keeps body, motion state and
 * broadphase bounds in step when the game moves it. The constructor only builds the body;
 * PhysicsEngine adds it to a world and records that world, which the destructor needs to take the
 * body out again. A teleport and a kinematic move both take effect at once, while a kinematic
 * target waits in the motion state for the next step.
 */
#include "physics/PhysicsActor.hpp"

#include "physics/BulletConversions.hpp"
#include "physics/PhysicsEngine.hpp"
#include "physics/PhysicsTriangleMesh.hpp"

#include <btBulletDynamicsCommon.h>

namespace mirefell {

PhysicsActor::PhysicsActor(PhysicsEngine& engine, PhysicsActorKind kind,
                           std::unique_ptr<btCollisionShape> shape, float mass, const PhysicsPose& pose,
                           const PhysicsMaterial& material)
    : mEngine(engine), mKind(kind), mShape(std::move(shape)) {
    btVector3 inertia(0, 0, 0);
    // Bullet treats a body of zero mass as immovable, so the mass passed for a static or kinematic
    // actor is ignored.
    const float bodyMass = kind == PhysicsActorKind::Dynamic ? mass : 0.0f;
    if (bodyMass > 0.0f) {
        mShape->calculateLocalInertia(bodyMass, inertia);
    }
    mMotionState = std::make_unique<btDefaultMotionState>(toBt(pose));
    btRigidBody::btRigidBodyConstructionInfo info(bodyMass, mMotionState.get(), mShape.get(), inertia);
    info.m_friction = material.dynamicFriction;
    info.m_restitution = material.restitution;
    mBody = std::make_unique<btRigidBody>(info);
    mBody->setUserPointer(this);
    if (kind == PhysicsActorKind::Kinematic) {
        mBody->setCollisionFlags(mBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kinematic bodies must stay awake so their targets are applied every step.
        mBody->setActivationState(DISABLE_DEACTIVATION);
    }
}

PhysicsActor::~PhysicsActor() {
    if (mWorld != nullptr) {
        mWorld->removeRigidBody(mBody.get());
    }
}

PhysicsPose PhysicsActor::getGlobalPose() const {
    return toPose(mBody->getWorldTransform());
}

void PhysicsActor::setGlobalPose(const PhysicsPose& pose) {
    const btTransform transform = toBt(pose);
    mBody->setWorldTransform(transform);
    // Overwriting the interpolation transform keeps the jump from being read as motion.
    // moveKinematic leaves it alone, so the next step can derive a velocity from the difference.
    mBody->setInterpolationWorldTransform(transform);
    mMotionState->setWorldTransform(transform);
    mBody->activate(true);
    mEngine.refreshBounds(*this);
}

void PhysicsActor::setKinematicTarget(const PhysicsPose& target) {
    if (mKind != PhysicsActorKind::Kinematic) {
        return;
    }
    // The step reads kinematic transforms from the motion state and derives the body's velocity from them.
    mMotionState->setWorldTransform(toBt(target));
}

void PhysicsActor::moveKinematic(const PhysicsPose& pose) {
    const btTransform transform = toBt(pose);
    mBody->setWorldTransform(transform);
    mMotionState->setWorldTransform(transform);
    mEngine.refreshBounds(*this);
}

glm::vec3 PhysicsActor::getLinearVelocity() const {
    return toGlm(mBody->getLinearVelocity());
}

float PhysicsActor::getMass() const {
    const btScalar inverse = mBody->getInvMass();
    // Immovable bodies have an inverse mass of zero and report a mass of zero instead of dividing
    // by it.
    return inverse > 0 ? 1.0f / inverse : 0.0f;
}

} // namespace mirefell
