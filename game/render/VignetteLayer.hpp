#pragma once

#include "flow/GameEvents.hpp"
#include "render/HudVignette.hpp"

#include "app/ILayer.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace vesk::rhi {
class VulkanContext;
class Pipeline;
} // namespace vesk::rhi

namespace mirefell {

struct GameStatus;

// Where the player looks from: the eye and the view's right.
struct VignetteViewer {
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// The screen's edge as the player's body feels the fight: red for a moment after a hit, stronger on
// the side the blow came from, a slow red pulse near death, another colour while healing (HudVignette),
// blended over the lit frame before the HUD's sprites. Draws nothing while there is no tint.
class VignetteLayer : public vesk::ILayer {
public:
    // Follows the health of `status` and the blows among the last tick's `events` (both outlive the
    // layer), placed around the `viewer` of the moment (none: every blow hits both sides alike).
    VignetteLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, const GameStatus& status,
                  const GameEvents* events = nullptr,
                  std::function<std::optional<VignetteViewer>()> viewer = {});

    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override {}

    VignetteTint getTint() const { return mVignette.tint(); }

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    // Where the last blow of the tick came from (see blowSide); 0 without one.
    float lastBlowSide() const;

    const GameStatus& mStatus;
    const GameEvents* mEvents;
    std::function<std::optional<VignetteViewer>()> mViewer;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    HudVignette mVignette;
};

} // namespace mirefell
