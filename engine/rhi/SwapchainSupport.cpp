#include "rhi/SwapchainSupport.hpp"

#include "rhi/ImageFormat.hpp"

#include <algorithm>
#include <array>
#include <functional>

namespace vesk::rhi {

std::expected<vk::SurfaceFormatKHR, std::string>
chooseSurfaceFormat(const std::vector<vk::SurfaceFormatKHR>& formats) {
    if (formats.empty()) {
        return std::unexpected("The specified Surface supports no surface formats");
    }
    // UNORM first: the shaders apply their own gamma curve. The colour space weighs more than the
    // channel order, since the shaders' output means sRGB-encoded colour.
    const std::array<std::function<bool(vk::Format)>, 3> preferences{
        [](vk::Format format) { return format == vk::Format::eB8G8R8A8Unorm; },
        [](vk::Format format) { return isEightBitUnorm(format); },
        [](vk::Format format) { return encodesSrgb(format); },
    };
    for (const bool needSrgbColourSpace : {true, false}) {
        for (const auto& preferred : preferences) {
            const auto found = std::ranges::find_if(formats, [&](const vk::SurfaceFormatKHR& format) {
                return preferred(format.format) &&
                       (!needSrgbColourSpace || format.colorSpace == vk::ColorSpaceKHR::eSrgbNonlinear);
            });
            if (found != formats.end()) {
                return *found;
            }
        }
    }
    return formats.front();
}

bool hasArea(std::pair<int, int> size) {
    return size.first > 0 && size.second > 0;
}

std::expected<vk::PresentModeKHR, std::string> choosePresentMode(const std::vector<vk::PresentModeKHR>& modes,
                                                                 std::optional<bool> vsync) {
    if (modes.empty()) {
        return std::unexpected("The specified Surface supports no present modes");
    }
    auto offered = [&modes](vk::PresentModeKHR mode) {
        return std::ranges::find(modes, mode) != modes.end();
    };
    if (vsync == true) {
        return offered(vk::PresentModeKHR::eFifo) ? vk::PresentModeKHR::eFifo : modes.front();
    }
    if (offered(vk::PresentModeKHR::eMailbox)) {
        return vk::PresentModeKHR::eMailbox;
    }
    if (vsync == false && offered(vk::PresentModeKHR::eImmediate)) {
        return vk::PresentModeKHR::eImmediate;
    }
    return modes.front();
}

vk::Extent2D chooseExtent(std::pair<int, int> framebufferSize,
                          const vk::SurfaceCapabilitiesKHR& capabilities) {
    // Unsigned on purpose: the limits are unsigned, and a negative size must not slip below them.
    auto width = static_cast<std::uint32_t>(framebufferSize.first);
    auto height = static_cast<std::uint32_t>(framebufferSize.second);
    return vk::Extent2D{
        .width = std::clamp(width, capabilities.minImageExtent.width, capabilities.maxImageExtent.width),
        .height = std::clamp(height, capabilities.minImageExtent.height, capabilities.maxImageExtent.height),
    };
}

std::uint32_t chooseImageCount(const vk::SurfaceCapabilitiesKHR& capabilities) {
    // Asking for fewer images than the surface's minimum breaks the Vulkan rules (some
    // surfaces need three), so two is only the floor.
    std::uint32_t count = std::max(2u, capabilities.minImageCount);
    if (capabilities.maxImageCount != 0) {
        count = std::min(count, capabilities.maxImageCount);
    }
    return count;
}

} // namespace vesk::rhi
