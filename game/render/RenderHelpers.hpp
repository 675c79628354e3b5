#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <stdexcept>
#include <string>

// Small helpers that keep the renderer's many descriptor writes and barriers to one line each.

// Creation results that cannot fail in a working program end it with their error text.
template <typename T> T unwrapOrThrow(std::expected<T, std::string> result) {
    if (!result) {
        throw std::runtime_error(result.error());
    }
    return std::move(*result);
}

// One combined-image-sampler write, issued as its own update.
void writeImageDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding, vk::ImageView view,
                          vk::Sampler sampler, vk::ImageLayout layout);

// One uniform-buffer write, issued as its own update.
void writeUniformDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding,
                            vk::Buffer buffer, vk::DeviceSize range);

// Layout, stages and accesses of one side of an image barrier.
struct ImageSync {
    vk::ImageLayout layout;
    vk::PipelineStageFlags2 stage;
    vk::AccessFlags2 access;
};

vk::ImageMemoryBarrier2 imageBarrier(vk::Image image, vk::ImageAspectFlags aspect, const ImageSync& from,
                                     const ImageSync& to, std::uint32_t layerCount = 1);

void recordBarriers(vk::CommandBuffer commandBuffer, vk::ArrayProxy<const vk::ImageMemoryBarrier2> barriers);

// Viewport and scissor covering the whole extent, depth 0..1, no flip.
void setFullViewport(vk::CommandBuffer commandBuffer, vk::Extent2D extent);
