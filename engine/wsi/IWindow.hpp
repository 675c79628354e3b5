#pragma once

#include <vulkan/vulkan.h>

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace vesk::rhi {

// What the Vulkan device layer needs from a window system.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Drawable size in pixels, read when asked: the window manager may change it at any time. A
    // window without area (minimised) reports 0 x 0.
    virtual std::pair<int, int> getFramebufferSize() const = 0;
    virtual std::expected<void, std::string> createSurface(VkInstance instance, VkSurfaceKHR& surface) = 0;
    // Instance extensions presentation needs; the strings are owned by the window system.
    virtual std::expected<std::vector<const char*>, std::string> getRequiredInstanceExtensions() const = 0;
};

} // namespace vesk::rhi
