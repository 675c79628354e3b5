#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vesk::rhi {

// In the sRGB non-linear colour space if any format offers it, else in any: B8G8R8A8_UNORM, then
// any other 8-bit UNORM colour format, then any 8-bit sRGB colour format; failing all of these the
// first format offered.
std::expected<vk::SurfaceFormatKHR, std::string>
chooseSurfaceFormat(const std::vector<vk::SurfaceFormatKHR>& formats);

// Whether a window size (width, height) has pixels to present to; a minimised window has none.
bool hasArea(std::pair<int, int> size);

// The player's vsync setting picks the mode:
//   unset: mailbox when offered, else the first listed mode;
//   on:    FIFO (which every surface must offer; the first listed mode if a surface breaks that rule);
//   off:   mailbox when offered, else immediate, else the first listed mode.
std::expected<vk::PresentModeKHR, std::string> choosePresentMode(const std::vector<vk::PresentModeKHR>& modes,
                                                                 std::optional<bool> vsync = std::nullopt);

// The framebuffer size clamped, per dimension, to the surface's extent limits.
vk::Extent2D chooseExtent(std::pair<int, int> framebufferSize,
                          const vk::SurfaceCapabilitiesKHR& capabilities);

// Two images, or the surface's minimum when that is higher, capped by a non-zero maximum.
std::uint32_t chooseImageCount(const vk::SurfaceCapabilitiesKHR& capabilities);

} // namespace vesk::rhi
