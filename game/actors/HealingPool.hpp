#pragma once

#include "flow/GameEvents.hpp"
#include "scene/GameObject.hpp"

namespace mirefell {

class ControllableGameObject;

// Heals the player a little every update while the player stands within reach of its centre.
class HealingPool : public vesk::GameObject {
public:
    HealingPool(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player, GameEvents& events);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;

private:
    ControllableGameObject* mPlayer; // never owned
    GameEvents& mEvents;
};

} // namespace mirefell
