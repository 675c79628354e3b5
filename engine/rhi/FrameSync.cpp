#include "rhi/FrameSync.hpp"

#include "rhi/TeardownWait.hpp"

namespace vesk::rhi {

FrameSync::FrameSync(std::shared_ptr<Device> device, std::uint32_t slotCount)
    : mDevice(std::move(device)), mSlotCount(slotCount) {
    vk::Device handle = mDevice->getHandle();
    for (std::uint32_t i = 0; i < mSlotCount; ++i) {
        // Signalled, so the first wait on each slot returns at once.
        mInFlight.push_back(handle.createFence({.flags = vk::FenceCreateFlagBits::eSignaled}));
        mImageAvailable.push_back(handle.createSemaphore({}));
        mRenderFinished.push_back(handle.createSemaphore({}));
    }
}

FrameSync::~FrameSync() {
    vk::Device handle = mDevice->getHandle();
    waitIdleForTeardown(handle, "frame synchronisation");
    for (std::uint32_t i = 0; i < mInFlight.size(); ++i) {
        handle.destroyFence(mInFlight[i]);
        handle.destroySemaphore(mImageAvailable[i]);
        handle.destroySemaphore(mRenderFinished[i]);
    }
}

FrameInfo FrameSync::current() const {
    return FrameInfo{
        .commandBuffer = nullptr,
        .inFlightFence = mInFlight[mCurrent],
        .imageAvailable = mImageAvailable[mCurrent],
        .renderFinished = mRenderFinished[mCurrent],
        .frameIndex = mCurrent,
        .imageIndex = 0,
    };
}

} // namespace vesk::rhi
