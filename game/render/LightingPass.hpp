#pragma once

#include "render/FullscreenQuad.hpp"
#include "render/GBufferPass.hpp"

#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/GpuTimer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"

#include <vulkan/vulkan.hpp>

#include <memory>

namespace mirefell {

// The images the lighting pass reads besides the G-buffer, each through the descriptor it was built with.
struct LightingInputs {
    GBufferTargets& gbuffer;
    vesk::rhi::Image& shadowCube;
    vesk::rhi::Image& occlusion;
};

// The full-screen lighting: the torch's point light with its shadow cube, the sky light and the
// occlusion over the G-buffer's surfaces. Below a render scale of 1 it lights a target of the render
// size and scales that up into the swapchain image; at 1 it lights the swapchain image directly.
//
// Reads: the G-buffer, the shadow cube, the blurred occlusion, the scene's lights and camera. Writes:
// the swapchain image, left as a colour attachment for the HUD.
class LightingPass {
public:
    LightingPass(std::shared_ptr<vesk::rhi::VulkanContext> context,
                 std::shared_ptr<vesk::rhi::Descriptor> sceneDescriptor,
                 std::shared_ptr<vesk::rhi::Descriptor> gbufferDescriptor,
                 std::shared_ptr<vesk::rhi::Descriptor> shadowDescriptor,
                 std::shared_ptr<vesk::rhi::Descriptor> occlusionDescriptor);
    LightingPass(const LightingPass&) = delete;
    LightingPass& operator=(const LightingPass&) = delete;

    // Lights `renderExtent` pixels for a window of `windowExtent`.
    void resize(vk::Extent2D windowExtent, vk::Extent2D renderExtent);

    void record(const vesk::rhi::FrameInfo& frame, const LightingInputs& inputs, const FullscreenQuad& quad,
                vesk::rhi::Swapchain& swapchain);

private:
    // Scales the lit picture up into the swapchain image.
    void scaleUp(vk::CommandBuffer commandBuffer, vesk::rhi::Swapchain& swapchain, std::uint32_t imageIndex);

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::rhi::GpuTimer::PassId mTimer; // registered with the context's GPU timer
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    vk::Extent2D mWindowExtent;
    vk::Extent2D mRenderExtent;
    // Below a render scale of 1, the lighting writes here; at 1 this is null.
    std::shared_ptr<vesk::rhi::Image> mSceneColor;
};

} // namespace mirefell
