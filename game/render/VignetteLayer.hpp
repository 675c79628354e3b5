#pragma once

#include "render/HudVignette.hpp"

#include "app/ILayer.hpp"

#include <memory>

namespace vesk::rhi {
class VulkanContext;
class Pipeline;
} // namespace vesk::rhi

namespace mirefell {

struct GameStatus;

// The screen's edge as the player's body feels the fight: red for a moment after a hit, a slow red
// pulse near death, another colour while healing (HudVignette), blended over the lit frame before
// the HUD's sprites. Draws nothing while there is no tint.
class VignetteLayer : public vesk::ILayer {
public:
    // Follows the health of `status`, which outlives the layer.
    VignetteLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, const GameStatus& status);

    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override {}

    VignetteTint getTint() const { return mVignette.tint(); }

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    const GameStatus& mStatus;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    HudVignette mVignette;
};

} // namespace mirefell
