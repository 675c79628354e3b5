#pragma once

#include "render/FullscreenQuad.hpp"
#include "render/GBufferPass.hpp"

#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/GpuTimer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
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
// occlusion over the G-buffer's surfaces, into the scene-colour image of the render size, which the
// passes after it (the sparks, the scale-up into the swapchain image) take from there.
//
// Reads: the G-buffer, the shadow cube, the blurred occlusion, the scene's lights and camera. Writes:
// the scene colour, left as a colour attachment.
class LightingPass {
public:
    LightingPass(std::shared_ptr<vesk::rhi::VulkanContext> context,
                 std::shared_ptr<vesk::rhi::Descriptor> sceneDescriptor,
                 std::shared_ptr<vesk::rhi::Descriptor> gbufferDescriptor,
                 std::shared_ptr<vesk::rhi::Descriptor> shadowDescriptor,
                 std::shared_ptr<vesk::rhi::Descriptor> occlusionDescriptor);
    LightingPass(const LightingPass&) = delete;
    LightingPass& operator=(const LightingPass&) = delete;

    // A new scene colour of `renderExtent` pixels.
    void resize(vk::Extent2D renderExtent);

    void record(const vesk::rhi::FrameInfo& frame, const LightingInputs& inputs, const FullscreenQuad& quad);

    // The lit picture at the render size.
    vesk::rhi::Image& getSceneColor() { return *mSceneColor; }

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::rhi::GpuTimer::PassId mTimer; // registered with the context's GPU timer
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    vk::Extent2D mRenderExtent;
    std::shared_ptr<vesk::rhi::Image> mSceneColor;
};

} // namespace mirefell
