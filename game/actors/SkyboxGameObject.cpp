/*
 * Keeps a scene object 20 units above the player's position, moving it on each update, or leaves
 * it in place when there is no player.
 */
#include "actors/SkyboxGameObject.hpp"

#include "actors/ControllableGameObject.hpp"

namespace mirefell {

SkyboxGameObject::SkyboxGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player)
    : GameObject(info), mPlayer(player) {}

void SkyboxGameObject::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mPlayer != nullptr) {
        mTransform.position = mPlayer->getPosition() + glm::vec3{0.0f, 20.0f, 0.0f};
    }
}

} // namespace mirefell
