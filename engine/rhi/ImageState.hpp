#pragma once

#include <vulkan/vulkan.hpp>

namespace vesk::rhi {

// The layout an image was last brought to, and the access and stage that did it.
struct ImageState {
    vk::ImageLayout layout = vk::ImageLayout::eUndefined;
    vk::AccessFlags2 access{};
    vk::PipelineStageFlags2 stage{};
};

// Whether a transition keeps an image's texels or may drop them.
enum class ImageContents { Keep, Discard };

// Whether `access` includes any write: a state that writes must be fenced even from itself.
bool writesTo(vk::AccessFlags2 access);

// A barrier that moves `range` of `image` from one state to another (no queue ownership change).
vk::ImageMemoryBarrier2 imageBarrier(vk::Image image, const ImageState& from, const ImageState& to,
                                     const vk::ImageSubresourceRange& range);

// Mip level 0, layer 0 of the colour aspect: all of a swapchain image.
inline constexpr vk::ImageSubresourceRange kColourRange{
    .aspectMask = vk::ImageAspectFlagBits::eColor,
    .baseMipLevel = 0,
    .levelCount = 1,
    .baseArrayLayer = 0,
    .layerCount = 1,
};

} // namespace vesk::rhi
