#pragma once

#include "wsi/IWindow.hpp"

namespace test {

// A window without a screen: its surface comes from VK_EXT_headless_surface, so GPU tests need
// neither a display nor SDL.
class HeadlessWindow : public vesk::rhi::IWindow {
public:
    HeadlessWindow(int width, int height) : mWidth(width), mHeight(height) {}

    std::pair<int, int> getFramebufferSize() const override { return {mWidth, mHeight}; }
    // What a window manager does to a real window: the swapchain follows at its next frame.
    void setFramebufferSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    std::expected<void, std::string> createSurface(VkInstance instance, VkSurfaceKHR& surface) override;
    std::expected<std::vector<const char*>, std::string> getRequiredInstanceExtensions() const override;

private:
    int mWidth;
    int mHeight;
};

} // namespace test
