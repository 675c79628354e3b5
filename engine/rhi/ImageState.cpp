/*
 * Decides whether an access mask contains writes and turns a pair of image states into a Vulkan
 * barrier.
 */
#include "rhi/ImageState.hpp"

namespace vesk::rhi {

bool writesTo(vk::AccessFlags2 access) {
    // A write access left out of this mask counts as a read, and `Image::transition` would then
    // skip the barrier between two such uses.
    constexpr vk::AccessFlags2 kWrites =
        vk::AccessFlagBits2::eShaderWrite | vk::AccessFlagBits2::eShaderStorageWrite |
        vk::AccessFlagBits2::eColorAttachmentWrite | vk::AccessFlagBits2::eDepthStencilAttachmentWrite |
        vk::AccessFlagBits2::eTransferWrite | vk::AccessFlagBits2::eHostWrite |
        vk::AccessFlagBits2::eMemoryWrite;
    return static_cast<bool>(access & kWrites);
}

vk::ImageMemoryBarrier2 imageBarrier(vk::Image image, const ImageState& from, const ImageState& to,
                                     const vk::ImageSubresourceRange& range) {
    // Equal queue family indices mean no ownership transfer.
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
