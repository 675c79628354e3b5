#pragma once

#include "render/GBufferPass.hpp"
#include "render/Sparks.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/VulkanContext.hpp"

#include <memory>
#include <span>
#include <vector>

namespace mirefell {

// The sparks of the blows that landed, added to the lit picture after the lighting pass: each a small
// streak facing the camera, hidden where the scene's depth lies in front of it.
//
// Reads: the G-buffer's depth, the scene's camera, the sparks. Writes: the scene colour (additive),
// left as a colour attachment.
class SparksPass {
public:
    SparksPass(std::shared_ptr<vesk::rhi::VulkanContext> context,
               std::shared_ptr<vesk::rhi::Descriptor> sceneDescriptor,
               std::shared_ptr<vesk::rhi::Descriptor> gbufferDescriptor);
    SparksPass(const SparksPass&) = delete;
    SparksPass& operator=(const SparksPass&) = delete;

    // Records nothing without sparks.
    void record(const vesk::rhi::FrameInfo& frame, std::span<const Spark> sparks, GBufferTargets& gbuffer,
                vesk::rhi::Image& sceneColor);

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    std::shared_ptr<vesk::rhi::Descriptor> mDescriptor;       // one set per frame slot
    std::vector<std::shared_ptr<vesk::rhi::Buffer>> mBuffers; // the sparks of each frame slot
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
};

} // namespace mirefell
