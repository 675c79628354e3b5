#pragma once

#include "render/FullscreenQuad.hpp"
#include "render/GBufferPass.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/GpuTimer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/VulkanContext.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <memory>

namespace mirefell {

// Screen-space ambient occlusion at a fraction of the render size (occlusionExtent), in four
// full-screen steps: the surfaces' view distances copied down to the occlusion size, the occlusion
// from the sample kernel and noise, then a depth-aware blur across and down.
//
// Reads: the G-buffer (through its descriptor) and the scene's camera. Writes: its four targets; the
// blurred occlusion is left sampled for the lighting pass.
class OcclusionPass {
public:
    OcclusionPass(std::shared_ptr<vesk::rhi::VulkanContext> context,
                  std::shared_ptr<vesk::rhi::Descriptor> gbufferDescriptor,
                  std::shared_ptr<vesk::rhi::Descriptor> sceneDescriptor);
    OcclusionPass(const OcclusionPass&) = delete;
    OcclusionPass& operator=(const OcclusionPass&) = delete;

    // New targets for G-buffer targets of `renderExtent`, written into their descriptors.
    void resize(vk::Extent2D renderExtent);

    // Asks for the G-buffer `gbuffer` as sampled, then draws the four steps; the occlusion steps and
    // the blur steps are timed apart.
    void record(const vesk::rhi::FrameInfo& frame, GBufferTargets& gbuffer, const FullscreenQuad& quad);

    // The blurred occlusion, one channel, sampled between frames.
    vesk::rhi::Image& getOcclusion() { return *mBlurred; }
    const std::shared_ptr<vesk::rhi::Image>& getOcclusionImage() const { return mBlurred; }
    // The blurred occlusion for the lighting pass.
    const std::shared_ptr<vesk::rhi::Descriptor>& getDescriptor() const { return mBlurredDescriptor; }

private:
    void createKernel();
    void createPipelines(const std::shared_ptr<vesk::rhi::Descriptor>& gbufferDescriptor,
                         const std::shared_ptr<vesk::rhi::Descriptor>& sceneDescriptor);
    std::shared_ptr<vesk::rhi::Pipeline> buildBlurPipeline(const char* name, vk::Bool32 down) const;
    // One full-screen step: `pipeline` draws into `target`, which is then sampled by the next step.
    // `pushConstants`, if given, fill the pipeline's first range.
    void recordStep(const vesk::rhi::FrameInfo& frame, vesk::rhi::Image& target,
                    const vesk::rhi::Pipeline& pipeline, const FullscreenQuad& quad,
                    const void* pushConstants = nullptr) const;

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    // Registered with the context's GPU timer: the occlusion steps and the blur steps apart.
    vesk::rhi::GpuTimer::PassId mOcclusionTimer;
    vesk::rhi::GpuTimer::PassId mBlurTimer;
    vk::UniqueSampler mTargetSampler; // linear, clamped: the steps read one another's targets
    vk::UniqueSampler mNoiseSampler;  // nearest, repeating: the 4 x 4 noise tiles the screen
    std::shared_ptr<vesk::rhi::Buffer> mKernel;
    std::shared_ptr<vesk::rhi::Image> mNoise;
    std::shared_ptr<vesk::rhi::Descriptor> mKernelDescriptor;
    std::shared_ptr<vesk::rhi::Descriptor> mDepthDescriptor;
    std::shared_ptr<vesk::rhi::Descriptor> mRawDescriptor;
    std::shared_ptr<vesk::rhi::Descriptor> mAcrossDescriptor;
    std::shared_ptr<vesk::rhi::Descriptor> mBlurredDescriptor;
    std::shared_ptr<vesk::rhi::Pipeline> mDepthPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mOcclusionPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mBlurAcrossPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mBlurDownPipeline;
    std::int32_t mDivisor = 2; // G-buffer pixels an occlusion texel spans, each way
    std::shared_ptr<vesk::rhi::Image> mDepth;
    std::shared_ptr<vesk::rhi::Image> mRaw;
    std::shared_ptr<vesk::rhi::Image> mAcross;
    std::shared_ptr<vesk::rhi::Image> mBlurred;
};

} // namespace mirefell
