/*
 * Builds a swapchain for a window surface with one view and one recorded state per image, and
 * destroys the views and the handle again. Creation first settles what can be refused (window
 * area, surface format, present mode), then fills the object step by step, so an early return
 * leaves the destructor to release what exists by then. Afterwards the recorded states change only
 * through transition, whose barriers have to reach the GPU in the order they were requested.
 */
#include "rhi/Swapchain.hpp"

#include "rhi/DebugName.hpp"
#include "rhi/SwapchainSupport.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace vesk::rhi {

std::expected<std::unique_ptr<Swapchain>, std::string>
Swapchain::create(std::shared_ptr<Device> device, std::shared_ptr<IWindow> window, vk::SurfaceKHR surface,
                  vk::SwapchainKHR oldSwapchain, std::optional<bool> vsync) {
    const std::pair<int, int> windowSize = window->getFramebufferSize();
    // Vulkan does not accept a zero image extent, so a 0x0 framebuffer stops here, before any
    // object exists.
    if (!hasArea(windowSize)) {
        return std::unexpected(
            fmt::format("The window has no area to present to ({}x{})", windowSize.first, windowSize.second));
    }
    vk::PhysicalDevice physicalDevice = device->getPhysicalDevice();
    auto surfaceFormat = chooseSurfaceFormat(physicalDevice.getSurfaceFormatsKHR(surface));
    if (!surfaceFormat) {
        return std::unexpected(surfaceFormat.error());
    }
    auto presentMode = choosePresentMode(physicalDevice.getSurfacePresentModesKHR(surface), vsync);
    if (!presentMode) {
        return std::unexpected(presentMode.error());
    }
    auto capabilities = physicalDevice.getSurfaceCapabilitiesKHR(surface);

    std::unique_ptr<Swapchain> swapchain(new Swapchain());
    // Stored before anything can fail, because the destructor reaches the device through this
    // member. The parameter is empty after the move.
    swapchain->mDevice = std::move(device);
    swapchain->mWindow = std::move(window);
    swapchain->mFormat = surfaceFormat->format;
    swapchain->mWindowSize = windowSize;
    swapchain->mExtent = chooseExtent(windowSize, capabilities);

    vk::Device handle = swapchain->mDevice->getHandle();
    // Passing oldSwapchain retires it but does not destroy it: that handle stays with the caller,
    // even when a later step here returns an error.
    swapchain->mHandle = handle.createSwapchainKHR(vk::SwapchainCreateInfoKHR{
        .surface = surface,
        .minImageCount = chooseImageCount(capabilities),
        .imageFormat = surfaceFormat->format,
        .imageColorSpace = surfaceFormat->colorSpace,
        .imageExtent = swapchain->mExtent,
        .imageArrayLayers = 1,
        // Transfer source where the surface allows it, so frames can be read back (screenshots, tests).
        .imageUsage = vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eTransferDst |
                      (capabilities.supportedUsageFlags & vk::ImageUsageFlagBits::eTransferSrc),
        .imageSharingMode = vk::SharingMode::eExclusive,
        .preTransform = capabilities.currentTransform,
        .compositeAlpha = vk::CompositeAlphaFlagBitsKHR::eOpaque,
        .presentMode = *presentMode,
        .clipped = vk::True,
        .oldSwapchain = oldSwapchain,
    });

    // The driver may create more images than asked for: everything per image is sized by the
    // count it reports.
    std::uint32_t count = 0;
    vk::Result result = handle.getSwapchainImagesKHR(swapchain->mHandle, &count, nullptr);
    if (result == vk::Result::eSuccess) {
        swapchain->mImages.resize(count);
        result = handle.getSwapchainImagesKHR(swapchain->mHandle, &count, swapchain->mImages.data());
    }
    // Covers both calls. eIncomplete from the second one also ends creation, as the list would
    // then lack images.
    if (result != vk::Result::eSuccess) {
        return std::unexpected(vk::to_string(result));
    }
    swapchain->mImageCount = count;

    // States and views are appended in image order, so one index selects the same image in all
    // three vectors. If the view for image 2 fails, views 0 and 1 are already stored and the
    // destructor frees them.
    for (vk::Image image : swapchain->mImages) {
        swapchain->mImageStates.push_back(ImageState{});
        vk::ImageViewCreateInfo viewInfo{
            .image = image,
            .viewType = vk::ImageViewType::e2D,
            .format = swapchain->mFormat,
            .components = {},
            .subresourceRange = kColourRange,
        };
        vk::ImageView view;
        if (result = handle.createImageView(&viewInfo, nullptr, &view); result != vk::Result::eSuccess) {
            return std::unexpected(vk::to_string(result));
        }
        swapchain->mImageViews.push_back(view);
    }

    if (swapchain->mDevice->debugNamesEnabled()) {
        for (std::uint32_t i = 0; i < count; ++i) {
            setDebugName(*swapchain->mDevice, swapchain->mImages[i], fmt::format("SwapchainImage[{}]", i));
            setDebugName(*swapchain->mDevice, swapchain->mImageViews[i],
                         fmt::format("SwapchainImageView[{}]", i));
        }
    }

    spdlog::debug("Created new Swapchain [w={}, h={}, imageCount={}, format={}, presentMode={}]",
                  swapchain->mExtent.width, swapchain->mExtent.height, count,
                  vk::to_string(swapchain->mFormat), vk::to_string(*presentMode));
    // Only a player who set vsync asked which mode it became; without the setting nothing new is said.
    if (vsync) {
        spdlog::info("vsync={}: present mode {}", *vsync, vk::to_string(*presentMode));
    }
    return swapchain;
}

Swapchain::~Swapchain() {
    vk::Device handle = mDevice->getHandle();
    // Views go first because they refer to images the swapchain owns; the images themselves are
    // released with it. Nothing here waits for the GPU, so its work on them must have finished.
    for (vk::ImageView view : mImageViews) {
        handle.destroyImageView(view);
    }
    if (mHandle) {
        handle.destroySwapchainKHR(mHandle);
    }
}

vk::ImageMemoryBarrier2 Swapchain::transition(std::uint32_t index, const ImageState& requested) {
    ImageState& state = mImageStates.at(index);
    // The barrier needs the old state, so it is built before the overwrite. Requests for A and
    // then B give barriers start to A and A to B; dropping the first would leave the second naming
    // a state the image never had.
    auto barrier = imageBarrier(mImages.at(index), state, requested, kColourRange);
    state = requested;
    return barrier;
}

} // namespace vesk::rhi
