#pragma once

#include "rhi/Device.hpp"
#include "rhi/Extensions.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/FrameSync.hpp"
#include "rhi/GpuTimer.hpp"
#include "rhi/Swapchain.hpp"
#include "wsi/IWindow.hpp"

#include <vulkan/vulkan.hpp>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vesk::rhi {

// Vulkan brought up for one window: loader, instance, surface, the chosen GPU, the logical device,
// the swapchain with its frame cycle, and the command pool.
class VulkanContext {
public:
    // Every failure inside ends the process (fatal or a Vulkan error exception). `vsync` is the
    // player's setting for the swapchain's present mode (see choosePresentMode).
    static std::shared_ptr<VulkanContext> create(std::shared_ptr<IWindow> window,
                                                 const ExtensionCallback& extensions,
                                                 std::optional<bool> vsync = std::nullopt);
    ~VulkanContext();
    VulkanContext(const VulkanContext&) = delete;
    VulkanContext& operator=(const VulkanContext&) = delete;

    std::shared_ptr<Device> getDevice() const { return mDevice; }
    vk::Instance getInstance() const { return *mInstance; }
    Swapchain* getSwapchain() const { return mSwapchain.get(); }
    vk::CommandPool getCommandPool() const { return mCommandPool; }
    vk::PhysicalDevice getPhysicalDevice() const { return mPhysicalDevice; }
    const vk::PhysicalDeviceProperties2& getPhysicalDeviceProperties() const { return mProperties; }
    vk::SurfaceKHR getSurface() const { return mSurface; }
    const Extensions& getExtensions() const { return mExtensions; }
    // Number of frame slots: FrameInfo::frameIndex runs from 0 to this minus one. Per-frame
    // resources (uniform buffers, descriptor sets) are sized by it.
    std::uint32_t getFrameCount() const { return mFrameSync->getSlotCount(); }
    // GPU time of each pass; every frame begun here starts a new measurement.
    GpuTimer* getGpuTimer() const { return mGpuTimer.get(); }

    // Waits for the frame slot, acquires a swapchain image and starts a command buffer. A swapchain
    // that no longer matches the window's size, or is out of date, is rebuilt first. When no image can
    // be had (the window has no area, or keeps changing) the frame comes back without a command
    // buffer: the caller skips it. Only a fence timeout is an error.
    std::expected<FrameInfo, std::string> beginFrame();
    // Submits, presents, waits for the queue and frees the command buffer. An out-of-date
    // swapchain is rebuilt afterwards.
    void endFrame(const FrameInfo& frame);
    // Replaces the swapchain with a new one for the same surface, sized for the window's current
    // pixel size. False while the window has no area: the old swapchain is kept, marked for a
    // rebuild at the next beginFrame.
    bool recreateSwapchain();
    // Counts the rebuilds, so size-dependent resources can tell a new swapchain from the old.
    std::uint64_t getSwapchainGeneration() const { return mSwapchainGeneration; }

    // Records `record` into a one-off command buffer, submits it and returns once the queue is idle. An
    // exception from `record` frees the buffer unsubmitted and goes on to the caller.
    void immediateSubmit(const std::function<void(const vk::CommandBuffer&)>& record);

private:
    VulkanContext(std::shared_ptr<IWindow> window, const ExtensionCallback& extensions,
                  std::optional<bool> vsync);
    void createInstance();
    void choosePhysicalDevice();
    static FrameInfo skippedFrame(FrameInfo frame);

    std::unique_ptr<FrameSync> mFrameSync;
    std::unique_ptr<GpuTimer> mGpuTimer;
    vk::CommandPool mCommandPool;
    std::unique_ptr<Swapchain> mSwapchain;
    bool mSwapchainStale = false;
    std::uint64_t mSwapchainGeneration = 0;
    std::shared_ptr<Device> mDevice;
    vk::PhysicalDevice mPhysicalDevice;
    vk::PhysicalDeviceProperties2 mProperties;
    Extensions mExtensions;
    vk::SurfaceKHR mSurface;
    std::optional<bool> mVsync; // kept for every rebuilt swapchain
    // Shared with the device, which may outlive the context and must be destroyed first.
    std::shared_ptr<const vk::Instance> mInstance;
    std::shared_ptr<IWindow> mWindow;
};

} // namespace vesk::rhi
