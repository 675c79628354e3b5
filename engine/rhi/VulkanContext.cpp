#include "rhi/VulkanContext.hpp"

#include "core/Fatal.hpp"
#include "rhi/DeviceSelection.hpp"
#include "rhi/Dispatcher.hpp"
#include "rhi/SwapchainSupport.hpp"
#include "rhi/UploadBatch.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vesk::rhi {

namespace {

constexpr std::uint64_t kNoTimeout = std::numeric_limits<std::uint64_t>::max();
// A swapchain that is out of date again right after being rebuilt means the window keeps
// changing under us; give up on this frame after a few rebuilds rather than spin.
constexpr int kAcquireAttempts = 3;

std::shared_ptr<const vk::Instance> shareInstance(vk::Instance instance) {
    return std::shared_ptr<const vk::Instance>(new vk::Instance(instance), [](const vk::Instance* owned) {
        owned->destroy();
        delete owned;
    });
}

} // namespace

std::shared_ptr<VulkanContext> VulkanContext::create(std::shared_ptr<IWindow> window,
                                                     const ExtensionCallback& extensions,
                                                     std::optional<bool> vsync) {
    return std::shared_ptr<VulkanContext>(new VulkanContext(std::move(window), extensions, vsync));
}

VulkanContext::VulkanContext(std::shared_ptr<IWindow> window, const ExtensionCallback& extensions,
                             std::optional<bool> vsync)
    : mVsync(vsync), mWindow(std::move(window)) {
    if (!mWindow) {
        fatal("No window was specified to the Vulkan context.");
    }
    loadGlobalFunctions();
    createInstance();
    loadInstanceFunctions(*mInstance);

    VkSurfaceKHR surface = VK_NULL_HANDLE;
    if (auto created = mWindow->createSurface(*mInstance, surface); !created) {
        fatal("Failed to create Vulkan Surface: {}", errorText(created.error()));
    }
    mSurface = surface;

    if (extensions) {
        extensions(mExtensions);
    }

    choosePhysicalDevice();
    mProperties = mPhysicalDevice.getProperties2();
    std::string label =
        deviceLabel(mProperties.properties.deviceName.data(), mProperties.properties.vendorID);
    spdlog::info("Using PhysicalDevice: {}", label);

    mExtensions.querySupport(mPhysicalDevice);
    spdlog::debug("GPU ({}) Extension support:\n{}", label, mExtensions.statusTable());

    auto device = Device::create(mInstance, mPhysicalDevice, mExtensions);
    if (!device) {
        fatal("Failed to find a create Vulkan Device: {}", errorText(device.error()));
    }
    mDevice = std::move(*device);

    std::uint32_t family = mDevice->getQueueFamilyIndex();
    if (!mPhysicalDevice.getSurfaceSupportKHR(family, mSurface)) {
        fatal("The queue family [{}] does not support presentation.", family);
    }

    auto swapchain = Swapchain::create(mDevice, mWindow, mSurface, nullptr, mVsync);
    if (!swapchain) {
        fatal("Failed to create Swapchain: {}", errorText(swapchain.error()));
    }
    mSwapchain = std::move(*swapchain);
    mFrameSync = std::make_unique<FrameSync>(mDevice, mSwapchain->getImageCount(), family);
    mGpuTimer = std::make_unique<GpuTimer>(mDevice, mFrameSync->getSlotCount());

    try {
        mCommandPool = mDevice->getHandle().createCommandPool(vk::CommandPoolCreateInfo{
            .flags = vk::CommandPoolCreateFlagBits::eTransient,
            .queueFamilyIndex = family,
        });
    } catch (const vk::SystemError& error) {
        fatal("Failed to create CommandPool: {}", errorText(error.what()));
    }
}

VulkanContext::~VulkanContext() {
    // Reverse order of creation; the frame synchronisation waits for the device to be idle first.
    mFrameSync.reset();
    mGpuTimer.reset();
    if (mDevice && mCommandPool) {
        mDevice->getHandle().destroyCommandPool(mCommandPool);
    }
    mSwapchain.reset();
    if (mSurface) {
        mInstance->destroySurfaceKHR(mSurface);
    }
    // The device and the instance go with their last owners.
    mDevice.reset();
    mInstance.reset();
}

void VulkanContext::createInstance() {
    vk::ApplicationInfo applicationInfo{
        .pApplicationName = "vesk-project",
        .applicationVersion = 0,
        .pEngineName = "vesk-runtime",
        .engineVersion = 0,
        .apiVersion = VK_API_VERSION_1_4,
    };

    std::vector<const char*> required{VK_KHR_SURFACE_EXTENSION_NAME, VK_EXT_DEBUG_UTILS_EXTENSION_NAME};
    auto windowExtensions = mWindow->getRequiredInstanceExtensions();
    if (!windowExtensions) {
        fatal("{}", errorText(windowExtensions.error()));
    }
    required.insert(required.end(), windowExtensions->begin(), windowExtensions->end());

    auto available = vk::enumerateInstanceExtensionProperties();
    std::vector<std::string_view> missing;
    for (const char* name : required) {
        bool found = std::ranges::any_of(available, [name](const vk::ExtensionProperties& properties) {
            return std::strcmp(properties.extensionName.data(), name) == 0;
        });
        if (!found) {
            missing.emplace_back(name);
        }
    }
    if (!missing.empty()) {
        fatal("The following required Vulkan Instance extensions are missing: {}", fmt::join(missing, ", "));
    }

    // No layers are requested here; validation is switched on from outside through the loader.
    vk::InstanceCreateInfo createInfo{
        .pApplicationInfo = &applicationInfo,
        .enabledExtensionCount = static_cast<std::uint32_t>(required.size()),
        .ppEnabledExtensionNames = required.data(),
    };
    mInstance = shareInstance(vk::createInstance(createInfo));
}

void VulkanContext::choosePhysicalDevice() {
    auto physicalDevices = mInstance->enumeratePhysicalDevices();
    std::vector<GpuCandidate> candidates;
    for (vk::PhysicalDevice physicalDevice : physicalDevices) {
        auto properties = physicalDevice.getProperties();
        candidates.push_back(GpuCandidate{
            .handle = reinterpret_cast<std::uint64_t>(static_cast<VkPhysicalDevice>(physicalDevice)),
            .name = properties.deviceName.data(),
            .type = properties.deviceType,
            .extensionScore = mExtensions.score(physicalDevice),
        });
    }
    auto chosen = chooseGpu(candidates);
    if (!chosen) {
        fatal("Failed to find a suitable physical device! (Available devices: {})",
              errorText(chosen.error()));
    }
    mPhysicalDevice = physicalDevices[*chosen];
}

std::expected<FrameInfo, std::string> VulkanContext::beginFrame() {
    FrameInfo frame = mFrameSync->current();
    vk::Device device = mDevice->getHandle();

    if (device.waitForFences(frame.inFlightFence, vk::True, kNoTimeout) == vk::Result::eTimeout) {
        return std::unexpected(vk::to_string(vk::Result::eTimeout));
    }

    // The window manager may have resized the window without the surface saying so yet (X11 reports
    // no out-of-date for a larger window): follow the window's own size.
    if (mSwapchainStale || mWindow->getFramebufferSize() != mSwapchain->getWindowSize()) {
        if (!recreateSwapchain()) {
            return skippedFrame(frame);
        }
    }

    bool acquired = false;
    for (int attempt = 0; attempt < kAcquireAttempts && !acquired; ++attempt) {
        try {
            auto result = device.acquireNextImage2KHR(vk::AcquireNextImageInfoKHR{
                .swapchain = mSwapchain->getHandle(),
                .timeout = kNoTimeout,
                .semaphore = frame.imageAvailable,
                .fence = nullptr,
                .deviceMask = 1,
            });
            frame.imageIndex = result.value;
            acquired = true;
        } catch (const vk::OutOfDateKHRError&) {
            // Nothing was signalled, so the semaphore can be used again with the new swapchain.
            spdlog::debug("Swapchain out of date at acquisition; rebuilding it");
            if (!recreateSwapchain()) {
                return skippedFrame(frame);
            }
        }
    }
    if (!acquired) {
        // The window keeps changing under us; the next frame tries again.
        mSwapchainStale = true;
        return skippedFrame(frame);
    }
    // Reset only once an image is ours: a failed acquisition must not leave the slot's fence
    // unsignalled, or the next wait on it would never return.
    device.resetFences(frame.inFlightFence);

    // The slot's fence was waited for above, so its command buffer is no longer in flight.
    frame.commandBuffer.reset();
    frame.commandBuffer.begin(
        vk::CommandBufferBeginInfo{.flags = vk::CommandBufferUsageFlagBits::eOneTimeSubmit});
    mGpuTimer->beginFrame(frame.commandBuffer, frame.frameIndex);
    return frame;
}

void VulkanContext::endFrame(const FrameInfo& frame) {
    frame.commandBuffer.end();

    vk::SemaphoreSubmitInfo wait{
        .semaphore = frame.imageAvailable,
        .stageMask = vk::PipelineStageFlagBits2::eAllCommands,
    };
    vk::CommandBufferSubmitInfo commands{.commandBuffer = frame.commandBuffer, .deviceMask = 0};
    vk::SemaphoreSubmitInfo signal{
        .semaphore = frame.renderFinished,
        .stageMask = vk::PipelineStageFlagBits2::eAllCommands,
    };
    vk::Queue queue = mDevice->getQueue();
    queue.submit2(
        vk::SubmitInfo2{
            .waitSemaphoreInfoCount = 1,
            .pWaitSemaphoreInfos = &wait,
            .commandBufferInfoCount = 1,
            .pCommandBufferInfos = &commands,
            .signalSemaphoreInfoCount = 1,
            .pSignalSemaphoreInfos = &signal,
        },
        frame.inFlightFence);

    vk::SwapchainKHR swapchain = mSwapchain->getHandle();
    bool outOfDate = false;
    try {
        (void)queue.presentKHR(vk::PresentInfoKHR{
            .waitSemaphoreCount = 1,
            .pWaitSemaphores = &frame.renderFinished,
            .swapchainCount = 1,
            .pSwapchains = &swapchain,
            .pImageIndices = &frame.imageIndex,
        });
    } catch (const vk::OutOfDateKHRError&) {
        // The presentation is dropped but its semaphore wait still happens; rebuild below.
        outOfDate = true;
    }

    queue.waitIdle();
    mFrameSync->advance();
    if (outOfDate) {
        spdlog::debug("Swapchain out of date at presentation; rebuilding it");
        recreateSwapchain();
    }
}

bool VulkanContext::recreateSwapchain() {
    if (!hasArea(mWindow->getFramebufferSize())) {
        // Vulkan has no swapchain of size zero: keep the old one unused until the window has a size.
        mSwapchainStale = true;
        return false;
    }
    // Presentation may still be reading the old images; nothing may use them when they go.
    mDevice->getHandle().waitIdle();
    std::unique_ptr<Swapchain> old = std::move(mSwapchain);
    auto swapchain = Swapchain::create(mDevice, mWindow, mSurface, old->getHandle(), mVsync);
    if (!swapchain) {
        fatal("Failed to create Swapchain: {}", errorText(swapchain.error()));
    }
    mSwapchain = std::move(*swapchain);
    old.reset();
    mSwapchainStale = false;
    ++mSwapchainGeneration;
    return true;
}

FrameInfo VulkanContext::skippedFrame(FrameInfo frame) {
    // The slot's fence stays signalled and its semaphore unused, so the slot is simply reused.
    frame.commandBuffer = nullptr;
    return frame;
}

void VulkanContext::immediateSubmit(const std::function<void(const vk::CommandBuffer&)>& record) {
    UploadBatch batch(*this);
    batch.record(record, nullptr);
    batch.submit();
}

} // namespace vesk::rhi
