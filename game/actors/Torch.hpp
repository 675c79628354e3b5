#pragma once

#include "scene/GameObject.hpp"
#include "scene/Model.hpp"

#include <vector>

namespace mirefell {

class ControllableGameObject;

// The torch in the player's hand, held at the light anchor where the point light sits.
class Torch : public vesk::GameObject {
public:
    Torch(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
          std::vector<vesk::Model> parts);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void draw(const vesk::rhi::FrameInfo& frame) override;

private:
    ControllableGameObject* mPlayer;
    std::vector<vesk::Model> mParts;
};

} // namespace mirefell
