#include "actors/PhysicsGameObject.hpp"

#include "physics/PhysicsActor.hpp"

namespace mirefell {

PhysicsGameObject::PhysicsGameObject(const vesk::GameObjectCreateInfo& info) : GameObject(info) {}

void PhysicsGameObject::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mActor == nullptr) {
        return;
    }
    PhysicsPose pose = mActor->getGlobalPose();
    mTransform.position = pose.position;
    mTransform.rotation = pose.rotation;
}

void PhysicsGameObject::draw(const vesk::rhi::FrameInfo& frame) {
    if (mGeometry && mMaterial) {
        drawStandard(frame);
    }
}

} // namespace mirefell
