#include "actors/HealingPool.hpp"

#include "actors/ControllableGameObject.hpp"
#include "actors/PlayerMotion.hpp"

namespace mirefell {

HealingPool::HealingPool(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                         GameEvents& events)
    : GameObject(info), mPlayer(player), mEvents(events) {}

void HealingPool::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mPlayer == nullptr) {
        return;
    }
    // Also while the game is over: standing in the pool at zero health brings the player back.
    float amount = healingAmount(glm::distance(mTransform.position, mPlayer->getPosition()));
    if (amount > 0.0f) {
        mEvents.emplace_back(Healed{.pool = mTransform.position});
        mPlayer->heal(amount);
    }
}

} // namespace mirefell
