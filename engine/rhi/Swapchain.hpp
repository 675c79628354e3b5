#pragma once

#include "rhi/Device.hpp"
#include "rhi/ImageState.hpp"
#include "wsi/IWindow.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vesk::rhi {

// The window's swapchain: its images, one view per image and the state each image was last
// transitioned to. Owns no other attachments.
class Swapchain {
public:
    // Sized for the window's pixel size at this moment; a window without area gets no swapchain (an
    // error). `oldSwapchain` is the handle being replaced, or null on first creation; `vsync` picks the
    // present mode (see choosePresentMode).
    static std::expected<std::unique_ptr<Swapchain>, std::string>
    create(std::shared_ptr<Device> device, std::shared_ptr<IWindow> window, vk::SurfaceKHR surface,
           vk::SwapchainKHR oldSwapchain = nullptr, std::optional<bool> vsync = std::nullopt);
    // Destroys the views, then the swapchain.
    ~Swapchain();
    Swapchain(const Swapchain&) = delete;
    Swapchain& operator=(const Swapchain&) = delete;

    vk::Format getFormat() const { return mFormat; }
    vk::Extent2D getExtent() const { return mExtent; }
    // The window's pixel size the swapchain was built for (the extent may be clamped from it).
    std::pair<int, int> getWindowSize() const { return mWindowSize; }
    vk::ImageView getImageView(std::uint32_t index) const { return mImageViews.at(index); }
    vk::Image getImage(std::uint32_t index) const { return mImages.at(index); }
    const ImageState& getImageState(std::uint32_t index) const { return mImageStates.at(index); }
    vk::SwapchainKHR getHandle() const { return mHandle; }
    std::uint32_t getImageCount() const { return mImageCount; }

    // The barrier from image `index`'s recorded state to `requested`; records `requested` as the
    // image's new state. The caller records the barrier.
    vk::ImageMemoryBarrier2 transition(std::uint32_t index, const ImageState& requested);

private:
    Swapchain() = default;

    vk::Format mFormat = vk::Format::eUndefined;
    vk::Extent2D mExtent;
    std::pair<int, int> mWindowSize{0, 0};
    std::vector<vk::ImageView> mImageViews;
    std::vector<vk::Image> mImages;
    std::vector<ImageState> mImageStates;
    vk::SwapchainKHR mHandle;
    std::uint32_t mImageCount = 0;
    std::shared_ptr<IWindow> mWindow;
    std::shared_ptr<Device> mDevice;
};

} // namespace vesk::rhi
