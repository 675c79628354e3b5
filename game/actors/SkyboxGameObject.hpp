#pragma once

#include "scene/GameObject.hpp"

namespace mirefell {

class ControllableGameObject;

// The sky plane: hovers 20 units above the player's feet wherever the player goes.
class SkyboxGameObject : public vesk::GameObject {
public:
    SkyboxGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;

private:
    ControllableGameObject* mPlayer;
};

} // namespace mirefell
