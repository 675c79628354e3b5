#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>

namespace vesk::rhi {

// Depth for the depth formats, stencil for S8 and the combined formats, colour for every other
// known format, nothing for the undefined format and unknown values.
vk::ImageAspectFlags aspectFromFormat(vk::Format format);

// floor(log2(max(width, height))) + 1 for a full mip chain, else 1; 1 for an empty image.
std::uint32_t mipLevelCount(std::uint32_t width, std::uint32_t height, bool mipmapped);

} // namespace vesk::rhi
