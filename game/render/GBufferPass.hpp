#pragma once

#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/GpuTimer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Bounds.hpp"
#include "scene/CameraUniform.hpp"
#include "scene/DrawItem.hpp"

#include <vulkan/vulkan.hpp>

#include <array>
#include <memory>
#include <optional>
#include <span>

namespace mirefell {

// The G-buffer as the later passes read it: two colour targets (surface, albedo; see gbuffer.frag) and
// the depth buffer. Positions are rebuilt from depth rather than stored.
struct GBufferTargets {
    std::array<std::shared_ptr<vesk::rhi::Image>, 2> colors;
    std::shared_ptr<vesk::rhi::Image> depth;
};

// Every visible item of the frame's draw list writes its surface, albedo and depth through the object
// pipeline or its cut-out variant, as its material asks.
//
// Reads: the draw list (meshes, materials, push constants), the scene descriptor. Writes: the G-buffer
// targets, left as attachments; a later pass asks for the state it reads them in.
class GBufferPass {
public:
    GBufferPass(std::shared_ptr<vesk::rhi::VulkanContext> context,
                std::shared_ptr<vesk::rhi::Descriptor> sceneDescriptor);
    GBufferPass(const GBufferPass&) = delete;
    GBufferPass& operator=(const GBufferPass&) = delete;

    // New targets of `renderExtent`, written into the G-buffer descriptor.
    void resize(vk::Extent2D renderExtent);

    // Clears the targets and draws the items whose box meets `view`, opaque ones near to far, then the
    // cut-out ones (gbufferDraws); items with distant meshes draw the one their distance from the
    // `camera` and the target's size call for.
    void record(const vesk::rhi::FrameInfo& frame, std::span<const vesk::DrawItem> items,
                const vesk::FrustumPlanes& view, const std::optional<vesk::CameraUniform>& camera);

    GBufferTargets& getTargets() { return mTargets; }
    // The three targets in order (colours, then depth), sampled by the full-screen passes.
    const std::shared_ptr<vesk::rhi::Descriptor>& getDescriptor() const { return mDescriptor; }
    // The pipeline objects are created with; its set 0 is the material's.
    const std::shared_ptr<vesk::rhi::Pipeline>& getObjectPipeline() const { return mObjectPipeline; }

private:
    std::shared_ptr<vesk::rhi::Pipeline> buildObjectPipeline(const char* name, vk::Bool32 cutout) const;

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::rhi::GpuTimer::PassId mTimer; // registered with the context's GPU timer
    std::shared_ptr<vesk::rhi::Descriptor> mSceneDescriptor;
    vk::UniqueSampler mSampler;
    std::shared_ptr<vesk::rhi::Descriptor> mDescriptor;
    vk::UniqueDescriptorSetLayout mMaterialSetLayout;
    std::shared_ptr<vesk::rhi::Pipeline> mObjectPipeline;
    vk::Extent2D mExtent;
    GBufferTargets mTargets;
};

} // namespace mirefell
