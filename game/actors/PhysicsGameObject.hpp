#pragma once

#include "scene/GameObject.hpp"

namespace mirefell {

class PhysicsActor;

// A room mesh or prop. Static ones have no body of their own (their colliders belong to the room);
// a crate carries its dynamic box and is drawn wherever the box has been pushed.
class PhysicsGameObject : public vesk::GameObject {
public:
    // `body` (not owned; none for a static object) is the physics body the object follows.
    explicit PhysicsGameObject(const vesk::GameObjectCreateInfo& info, PhysicsActor* body = nullptr);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    PhysicsActor* getBody() const { return mBody; }

private:
    PhysicsActor* mBody;
};

} // namespace mirefell
