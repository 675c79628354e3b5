#pragma once

#include "rhi/Device.hpp"
#include "rhi/FrameInfo.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk::rhi {

// One fence and two semaphores per frame slot, used round robin.
class FrameSync {
public:
    FrameSync(std::shared_ptr<Device> device, std::uint32_t slotCount);
    // Waits for the device to be idle before destroying the objects.
    ~FrameSync();
    FrameSync(const FrameSync&) = delete;
    FrameSync& operator=(const FrameSync&) = delete;

    // The current slot's objects; command buffer and image index are left empty.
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
};

} // namespace vesk::rhi
