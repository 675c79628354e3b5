#pragma once

#include "physics/PhysicsEngine.hpp"
#include "scene/GameObject.hpp"

namespace mirefell {

// A room mesh or prop with the collider it stands for: a static one stays where it was placed, a crate's
// dynamic box is pushed around and the crate is drawn wherever the box has gone. The collider leaves the
// world with the object.
class PhysicsGameObject : public vesk::GameObject {
public:
    // `body` may be empty: a part whose collider could not be made is still drawn.
    explicit PhysicsGameObject(const vesk::GameObjectCreateInfo& info, ActorHandle body = {});

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    PhysicsActor* getBody() const { return mBody.get(); }

private:
    ActorHandle mBody;
};

} // namespace mirefell
