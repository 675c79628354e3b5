#include "rhi/UploadBatch.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Device.hpp"
#include "rhi/VulkanContext.hpp"

namespace vesk::rhi {

UploadBatch::UploadBatch(VulkanContext& context) : mContext(context) {}

UploadBatch::~UploadBatch() {
    if (mCommandBuffer) {
        mContext.getDevice()->getHandle().freeCommandBuffers(mContext.getCommandPool(), mCommandBuffer);
    }
}

void UploadBatch::record(const std::function<void(const vk::CommandBuffer&)>& copies,
                         std::shared_ptr<const Buffer> staging) {
    if (!mCommandBuffer) {
        const vk::Device device = mContext.getDevice()->getHandle();
        mCommandBuffer = device.allocateCommandBuffers(vk::CommandBufferAllocateInfo{
            .commandPool = mContext.getCommandPool(),
            .level = vk::CommandBufferLevel::ePrimary,
            .commandBufferCount = 1,
        })[0];
        mCommandBuffer.begin(
            vk::CommandBufferBeginInfo{.flags = vk::CommandBufferUsageFlagBits::eOneTimeSubmit});
    }
    copies(mCommandBuffer);
    mStaging.push_back(std::move(staging));
}

void UploadBatch::submit() {
    if (!mCommandBuffer) {
        return;
    }
    mCommandBuffer.end();
    const vk::Queue queue = mContext.getDevice()->getQueue();
    queue.submit(vk::SubmitInfo{.commandBufferCount = 1, .pCommandBuffers = &mCommandBuffer});
    queue.waitIdle();
    mContext.getDevice()->getHandle().freeCommandBuffers(mContext.getCommandPool(), mCommandBuffer);
    mCommandBuffer = nullptr;
    mStaging.clear();
}

} // namespace vesk::rhi
