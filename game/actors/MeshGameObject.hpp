#pragma once

#include "scene/GameObject.hpp"

namespace mirefell {

// A placed mesh that only draws itself: static scenery, and the objects tests and tools stage.
class MeshGameObject : public vesk::GameObject {
public:
    using GameObject::GameObject;

    void draw(const vesk::rhi::FrameInfo& frame) override {
        if (mGeometry && mMaterial) {
            drawStandard(frame);
        }
    }
};

} // namespace mirefell
