/*
 * Binds a built pipeline with its descriptor sets, pushes its constants and destroys its Vulkan
 * objects.
 */
#include "rhi/Pipeline.hpp"

#include "core/Fatal.hpp"

namespace vesk::rhi {

Pipeline::~Pipeline() {
    if (!mDevice) {
        return;
    }
    vk::Device device = mDevice->getHandle();
    // A build that fails after creating the layout leaves this handle null, so each is tested
    // separately.
    if (mHandle) {
        device.destroyPipeline(mHandle);
    }
    if (mLayout) {
        device.destroyPipelineLayout(mLayout);
    }
}

void Pipeline::bind(const FrameInfo& frame, vk::CommandBuffer commandBuffer) const {
    commandBuffer.bindPipeline(vk::PipelineBindPoint::eGraphics, mHandle);
    for (const auto& [set, descriptor] : mDescriptors) {
        // The modulo spreads frames over the sets: with two sets, frame 3 binds set 1.
        vk::DescriptorSet bound = descriptor->getSet(frame.frameIndex % descriptor->getSetCount());
        commandBuffer.bindDescriptorSets(vk::PipelineBindPoint::eGraphics, mLayout, set, bound, {});
    }
}

void Pipeline::pushConstants(const void* data, vk::CommandBuffer commandBuffer, std::uint32_t index) const {
    if (index >= mPushConstantRanges.size()) {
        fatal("Invalid PushConstantRange index: {}, the Pipeline ({}) was created with {} range(s).", index,
              mName, mPushConstantRanges.size());
    }
    const auto& range = mPushConstantRanges[index];
    // The offset applies to the destination only; `data` must hold `range.size` bytes from its
    // start.
    commandBuffer.pushConstants(mLayout, range.stageFlags, range.offset, range.size, data);
}

} // namespace vesk::rhi
