#pragma once

#include "render/SpriteQuad.hpp"

#include "app/ILayer.hpp"

#include <vulkan/vulkan.hpp>

#include <memory>

namespace vesk::rhi {
class VulkanContext;
class Pipeline;
class Image;
class Descriptor;
class Buffer;
} // namespace vesk::rhi

// The heads-up display over the lit frame: the health bar bottom-left and, once the game has
// ended, the game-over or victory screen. Every element is a sprite cut from one 5 x 5 sheet.
class UILayer : public vesk::ILayer {
public:
    UILayer();
    explicit UILayer(std::shared_ptr<vesk::rhi::VulkanContext> context);
    ~UILayer() override;
    UILayer(const UILayer&) = delete;
    UILayer& operator=(const UILayer&) = delete;

    void onEvent(const SDL_Event& /*event*/) override {}
    // Rebuilds the health fill from gPlayerHealth.
    void onUpdate(float dt) override;
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override {}

private:
    std::shared_ptr<vesk::rhi::Buffer> createVertexBuffer(std::span<const UiVertex> vertices,
                                                          std::string_view name) const;
    std::shared_ptr<vesk::rhi::Buffer> createHealthFill(float health) const;

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    std::shared_ptr<vesk::rhi::Image> mSpriteSheet;
    vk::Sampler mSampler;
    std::shared_ptr<vesk::rhi::Descriptor> mSpriteSheetDescriptor;
    std::shared_ptr<vesk::rhi::Buffer> mStaticBuffer;
    std::shared_ptr<vesk::rhi::Buffer> mDynamicBuffer;
    std::shared_ptr<vesk::rhi::Buffer> mGameOverBuffer;
    std::shared_ptr<vesk::rhi::Buffer> mVictoryBuffer;
    float mAspect = 1.0f;
};
