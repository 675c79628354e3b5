#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>

namespace vesk::rhi {

// Everything a layer needs while recording one frame. The command buffer exists only until
// endFrame returns.
struct FrameInfo {
    vk::CommandBuffer commandBuffer; // primary, already recording
    vk::Fence inFlightFence;         // signalled by this frame's submission
    vk::Semaphore imageAvailable;    // the submission waits on it
    vk::Semaphore renderFinished;    // presentation waits on it
    std::uint32_t frameIndex = 0;    // frame slot, 0 to slot count - 1
    std::uint32_t imageIndex = 0;    // acquired swapchain image
};

} // namespace vesk::rhi
