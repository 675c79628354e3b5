#include "rhi/ImageState.hpp"

namespace vesk::rhi {

vk::ImageMemoryBarrier2 imageBarrier(vk::Image image, const ImageState& from, const ImageState& to,
                                     const vk::ImageSubresourceRange& range) {
    return vk::ImageMemoryBarrier2{
        .srcStageMask = from.stage,
        .srcAccessMask = from.access,
        .dstStageMask = to.stage,
        .dstAccessMask = to.access,
        .oldLayout = from.layout,
        .newLayout = to.layout,
        .srcQueueFamilyIndex = 0,
        .dstQueueFamilyIndex = 0,
        .image = image,
        .subresourceRange = range,
    };
}

} // namespace vesk::rhi
