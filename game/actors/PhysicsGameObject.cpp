#include "actors/PhysicsGameObject.hpp"

#include "physics/PhysicsActor.hpp"

namespace mirefell {

PhysicsGameObject::PhysicsGameObject(const vesk::GameObjectCreateInfo& info, PhysicsActor* body)
    : GameObject(info), mBody(body) {}

void PhysicsGameObject::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mBody == nullptr) {
        return;
    }
    PhysicsPose pose = mBody->getGlobalPose();
    mTransform.position = pose.position;
    mTransform.rotation = pose.rotation;
}

} // namespace mirefell
