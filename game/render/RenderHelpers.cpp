/*
 * Fills in the Vulkan structures for single descriptor writes and barrier batches, and derives
 * render sizes from a window or target extent. Both extent functions keep each side at 1 or more,
 * since Vulkan rejects an image with a zero side.
 */
#include "render/RenderHelpers.hpp"

#include <algorithm>
#include <cmath>
#include <format>

namespace mirefell {

void writeImageDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding, vk::ImageView view,
                          vk::Sampler sampler, vk::ImageLayout layout) {
    // The write below only points at this struct, and Vulkan reads it during the call, so a local
    // is enough.
    const vk::DescriptorImageInfo info{.sampler = sampler, .imageView = view, .imageLayout = layout};
    device.updateDescriptorSets(
        vk::WriteDescriptorSet{.dstSet = set,
                               .dstBinding = binding,
                               .descriptorCount = 1,
                               .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                               .pImageInfo = &info},
        {});
}

void writeUniformDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding,
                            vk::Buffer buffer, vk::DeviceSize range) {
    const vk::DescriptorBufferInfo info{.buffer = buffer, .offset = 0, .range = range};
    device.updateDescriptorSets(vk::WriteDescriptorSet{.dstSet = set,
                                                       .dstBinding = binding,
                                                       .descriptorCount = 1,
                                                       .descriptorType = vk::DescriptorType::eUniformBuffer,
                                                       .pBufferInfo = &info},
                                {});
}

void recordBarriers(vk::CommandBuffer commandBuffer, vk::ArrayProxy<const vk::ImageMemoryBarrier2> barriers) {
    // Points into the caller's array, which has to live only until this call returns.
    commandBuffer.pipelineBarrier2(vk::DependencyInfo{.imageMemoryBarrierCount = barriers.size(),
                                                      .pImageMemoryBarriers = barriers.data()});
}

std::uint32_t occlusionDivisor(std::uint32_t height) {
    constexpr std::uint32_t kMaxOcclusionLines = 270;
    // Rounds the division up, so one line past a multiple takes the next divisor: 540 gives 809 /
    // 270 = 2, but 541 gives 810 / 270 = 3.
    return std::max(2u, (height + kMaxOcclusionLines - 1) / kMaxOcclusionLines);
}

vk::Extent2D occlusionExtent(vk::Extent2D extent) {
    const std::uint32_t divisor = occlusionDivisor(extent.height);
    // 1280 x 720 has divisor 3 and becomes 427 x 240; the 427th column covers the two pixels left
    // over.
    return {.width = std::max(1u, (extent.width + divisor - 1) / divisor),
            .height = std::max(1u, (extent.height + divisor - 1) / divisor)};
}

vk::Extent2D scaledExtent(vk::Extent2D extent, float scale) {
    const auto side = [scale](std::uint32_t length) {
        // Rounds because a float scale can sit just under its decimal: 1280 x 0.65f is about
        // 831.99997, which a bare cast would cut to 831.
        return std::max(1u, static_cast<std::uint32_t>(std::lround(static_cast<double>(length) * scale)));
    };
    return {.width = side(extent.width), .height = side(extent.height)};
}

std::string renderScaleLine(float scale, vk::Extent2D renderExtent, vk::Extent2D windowExtent) {
    // {:g} keeps six significant digits and drops trailing zeros, which hides the float's error.
    return std::format("Render scale {:g}: the 3D passes render at {} x {} for a {} x {} window", scale,
                       renderExtent.width, renderExtent.height, windowExtent.width, windowExtent.height);
}

} // namespace mirefell
