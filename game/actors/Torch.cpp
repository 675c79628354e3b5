#include "actors/Torch.hpp"

#include "actors/ControllableGameObject.hpp"
#include "scene/DrawList.hpp"

namespace mirefell {

namespace {

// Held items are lit with a fixed shiny parameter vector instead of their materials'.
constexpr glm::vec4 kHeldItemParameters{1.5f, 1.2f, 0.0f, 100.0f};
// The part of torch.obj that burns: it drifts with the light, the handle and cup stay in the hand.
constexpr const char* kFlamePart = "Flame";

// The steady flame's colour.
constexpr glm::vec3 kTorchColor{1.0f, 0.8f, 0.45f};

} // namespace

vesk::PointLight torchLight(const glm::vec3& position, float intensity) {
    return vesk::PointLight{.color = glm::vec4(kTorchColor * intensity, 1.0f),
                            .position = glm::vec4(position, 1.0f),
                            .constant = 1.0f,
                            .linear = 0.14f,
                            .quadratic = 0.07f,
                            .padding = 0.0f};
}

Torch::Torch(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
             std::vector<vesk::Model> parts, bool flicker)
    : GameObject(info), mPlayer(player), mParts(std::move(parts)), mFlicker(flicker) {}

void Torch::advanceFlame(float dt) {
    mTime += dt;
    mFlame = mFlicker ? torchFlame(mTime) : FlameState{};
}

void Torch::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    advanceFlame(dt);
    if (mPlayer == nullptr) {
        return;
    }
    vesk::Transform anchor = mPlayer->getLightAnchor();
    mTransform.position = anchor.position;
    mTransform.rotation = anchor.rotation;
}

void Torch::collectDraws(vesk::DrawList& list) const {
    // The torch holds the light that casts every shadow, so it casts none.
    for (const auto& part : mParts) {
        if (!part.geometry || !part.material) {
            continue;
        }
        // The flame is placed as the torch, moved by the flame's drift.
        vesk::Transform placed = mTransform;
        if (part.name == kFlamePart) {
            placed.position += mFlame.offset;
        }
        vesk::DrawItem item = makeItem(*part.geometry, part.material.get(), placed.toMatrix());
        item.constants.parameters = kHeldItemParameters;
        list.add(item);
    }
}

} // namespace mirefell
