/*
 * Gathers commands in one lazily allocated command buffer and runs them in a single blocking
 * submission. A non-null mCommandBuffer means a recording is open: record() opens it when needed,
 * submit() closes and frees it, and the destructor frees one left behind. Staging buffers are held
 * alongside until the queue has gone idle.
 */
#include "rhi/UploadBatch.hpp"

#include "core/Fatal.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/Device.hpp"
#include "rhi/VulkanContext.hpp"

namespace vesk::rhi {

namespace {

// The pointer overloads of Vulkan-Hpp used here return their result instead of throwing, so each
// one must be checked.
void check(vk::Result result) {
    if (result != vk::Result::eSuccess) {
        fatal("Error: {}", errorText(vk::to_string(result)));
    }
}

} // namespace

UploadBatch::UploadBatch(VulkanContext& context) : mContext(context) {}

UploadBatch::~UploadBatch() {
    // Freeing a buffer that is still recording is allowed; leaving it would leak one per failed
    // upload for the life of the pool.
    if (mCommandBuffer) {
        mContext.getDevice()->getHandle().freeCommandBuffers(mContext.getCommandPool(), mCommandBuffer);
    }
}

void UploadBatch::record(const std::function<void(const vk::CommandBuffer&)>& commands,
                         std::shared_ptr<const Buffer> staging) {
    // Only the first call after construction or a submit allocates and begins; later calls append
    // to the same buffer.
    if (!mCommandBuffer) {
        const vk::CommandBufferAllocateInfo allocateInfo{
            .commandPool = mContext.getCommandPool(),
            .level = vk::CommandBufferLevel::ePrimary,
            .commandBufferCount = 1,
        };
        check(mContext.getDevice()->getHandle().allocateCommandBuffers(&allocateInfo, &mCommandBuffer));
        const vk::CommandBufferBeginInfo beginInfo{.flags = vk::CommandBufferUsageFlagBits::eOneTimeSubmit};
        check(mCommandBuffer.begin(&beginInfo));
    }
    commands(mCommandBuffer);
    if (staging) {
        mStaging.push_back(std::move(staging));
    }
}

void UploadBatch::submit() {
    if (!mCommandBuffer) {
        return;
    }
    mCommandBuffer.end();
    const vk::SubmitInfo submitInfo{.commandBufferCount = 1, .pCommandBuffers = &mCommandBuffer};
    const vk::Queue queue = mContext.getDevice()->getQueue();
    check(queue.submit(1, &submitInfo, nullptr));
    // This wait stands in for a fence: a pending command buffer must not be freed, and the GPU may
    // still be reading the staging buffers.
    queue.waitIdle();
    mContext.getDevice()->getHandle().freeCommandBuffers(mContext.getCommandPool(), mCommandBuffer);
    // Null lets the next record() start afresh and keeps the destructor from freeing the buffer
    // twice.
    mCommandBuffer = nullptr;
    mStaging.clear();
}

} // namespace vesk::rhi
