#include "actors/PhysicsGameObject.hpp"

#include "physics/PhysicsActor.hpp"

#include <utility>

namespace mirefell {

PhysicsGameObject::PhysicsGameObject(const vesk::GameObjectCreateInfo& info, ActorHandle body)
    : GameObject(info), mBody(std::move(body)) {}

void PhysicsGameObject::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    // Only a moving body takes the object along; a static collider's pose is the object's own already.
    if (mBody == nullptr || mBody->getKind() != PhysicsActorKind::Dynamic) {
        return;
    }
    PhysicsPose pose = mBody->getGlobalPose();
    mTransform.position = pose.position;
    mTransform.rotation = pose.rotation;
}

} // namespace mirefell
