/*
 * Creates the per-slot synchronisation objects and command buffers up front, hands out the current
 * slot's set as a FrameInfo, and destroys them together. The parallel vectors share the slot
 * number as index, and the shared device pointer keeps the device alive until the destructor has
 * finished.
 */
#include "rhi/FrameSync.hpp"

#include "rhi/TeardownWait.hpp"

namespace vesk::rhi {

FrameSync::FrameSync(std::shared_ptr<Device> device, std::uint32_t slotCount, std::uint32_t queueFamily)
    : mDevice(std::move(device)), mSlotCount(slotCount) {
    // Read through the member, since the parameter has already been moved from.
    vk::Device handle = mDevice->getHandle();
    // Each buffer is reset on its own when its slot begins recording again.
    mCommandPool = handle.createCommandPool(vk::CommandPoolCreateInfo{
        .flags = vk::CommandPoolCreateFlagBits::eResetCommandBuffer,
        .queueFamilyIndex = queueFamily,
    });
    // One call returns a buffer for each slot, in the order that mCurrent indexes.
    mCommandBuffers = handle.allocateCommandBuffers(vk::CommandBufferAllocateInfo{
        .commandPool = mCommandPool,
        .level = vk::CommandBufferLevel::ePrimary,
        .commandBufferCount = mSlotCount,
    });
    for (std::uint32_t i = 0; i < mSlotCount; ++i) {
        // Signalled, so the first wait on each slot returns at once.
        mInFlight.push_back(handle.createFence({.flags = vk::FenceCreateFlagBits::eSignaled}));
        mImageAvailable.push_back(handle.createSemaphore({}));
        mRenderFinished.push_back(handle.createSemaphore({}));
    }
}

FrameSync::~FrameSync() {
    vk::Device handle = mDevice->getHandle();
    // Must come first: destroying a fence, semaphore or pool that pending GPU work still uses is
    // invalid.
    waitIdleForTeardown(handle, "frame synchronisation");
    for (std::uint32_t i = 0; i < mInFlight.size(); ++i) {
        handle.destroyFence(mInFlight[i]);
        handle.destroySemaphore(mImageAvailable[i]);
        handle.destroySemaphore(mRenderFinished[i]);
    }
    // Frees the slots' command buffers with it.
    handle.destroyCommandPool(mCommandPool);
}

// Copies handles and keeps ownership here. The image index 0 is a placeholder until an image has
// been acquired.
FrameInfo FrameSync::current() const {
    return FrameInfo{
        .commandBuffer = mCommandBuffers[mCurrent],
        .inFlightFence = mInFlight[mCurrent],
        .imageAvailable = mImageAvailable[mCurrent],
        .renderFinished = mRenderFinished[mCurrent],
        .frameIndex = mCurrent,
        .imageIndex = 0,
    };
}

} // namespace vesk::rhi
