#pragma once

#include "scene/GameObject.hpp"

namespace mirefell {

// A room mesh or prop. Static ones have no actor of their own (their colliders belong to the room);
// a crate carries its dynamic box and is drawn wherever the box has been pushed.
class PhysicsGameObject : public vesk::GameObject {
public:
    explicit PhysicsGameObject(const vesk::GameObjectCreateInfo& info);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void draw(const vesk::rhi::FrameInfo& frame) override;
};

} // namespace mirefell
