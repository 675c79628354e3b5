#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>

namespace vesk::rhi {

// Depth for the depth formats, stencil for S8 and the combined formats, colour for every other
// known format, nothing for the undefined format and unknown values.
vk::ImageAspectFlags aspectFromFormat(vk::Format format);

// floor(log2(max(width, height))) + 1 for a full mip chain, else 1; 1 for an empty image.
std::uint32_t mipLevelCount(std::uint32_t width, std::uint32_t height, bool mipmapped);

// An 8-bit-per-channel UNORM colour format with three or four channels (RGBA, BGRA, ABGR, RGB, BGR).
bool isEightBitUnorm(vk::Format format);

// An 8-bit-per-channel sRGB colour format with three or four channels: the hardware encodes sRGB
// when writing to it, so shaders writing there output linear colour and skip their own gamma curve.
bool encodesSrgb(vk::Format format);

} // namespace vesk::rhi
