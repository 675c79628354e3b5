#include "actors/Torch.hpp"

#include "actors/ControllableGameObject.hpp"

namespace mirefell {

namespace {

// Held items are lit with a fixed shiny parameter vector instead of their materials'.
constexpr glm::vec4 kHeldItemParameters{1.5f, 1.2f, 0.0f, 100.0f};

} // namespace

Torch::Torch(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
             std::vector<vesk::Model> parts)
    : GameObject(info), mPlayer(player), mParts(std::move(parts)) {}

void Torch::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mPlayer == nullptr) {
        return;
    }
    vesk::Transform anchor = mPlayer->getLightAnchor();
    mTransform.position = anchor.position;
    mTransform.rotation = anchor.rotation;
}

void Torch::draw(const vesk::rhi::FrameInfo& frame) {
    for (const auto& part : mParts) {
        if (part.geometry && part.material) {
            drawStandard(frame, *part.geometry, *part.material, kHeldItemParameters);
        }
    }
}

} // namespace mirefell
