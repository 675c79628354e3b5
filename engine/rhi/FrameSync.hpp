#pragma once

#include "rhi/Device.hpp"
#include "rhi/FrameInfo.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk::rhi {

// One fence, two semaphores and one primary command buffer per frame slot, used round robin. A slot's
// command buffer is recorded anew each time the slot comes round, once its fence says the GPU is done
// with it; nothing is allocated or freed per frame.
class FrameSync {
public:
    // The command buffers come from a pool of their own on the queue family `queueFamily`.
    FrameSync(std::shared_ptr<Device> device, std::uint32_t slotCount, std::uint32_t queueFamily);
    // Waits for the device to be idle before destroying the objects.
    ~FrameSync();
    FrameSync(const FrameSync&) = delete;
    FrameSync& operator=(const FrameSync&) = delete;

    // The current slot's objects; the image index is left empty.
    FrameInfo current() const;
    // Moves to the next slot, wrapping to 0.
    void advance() { mCurrent = (mCurrent + 1) % mSlotCount; }
    std::uint32_t getSlotCount() const { return mSlotCount; }

private:
    std::shared_ptr<Device> mDevice;
    std::uint32_t mSlotCount;
    std::uint32_t mCurrent = 0;
    std::vector<vk::Fence> mInFlight;
    std::vector<vk::Semaphore> mImageAvailable;
    std::vector<vk::Semaphore> mRenderFinished;
    vk::CommandPool mCommandPool;
    std::vector<vk::CommandBuffer> mCommandBuffers;
};

} // namespace vesk::rhi
