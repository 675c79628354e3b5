#pragma once

#include "rhi/ImageState.hpp"
#include "rhi/Viewport.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>

// Small helpers that keep the renderer's many descriptor writes and barriers to one line each.

// One combined-image-sampler write, issued as its own update.
void writeImageDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding, vk::ImageView view,
                          vk::Sampler sampler, vk::ImageLayout layout);

// One uniform-buffer write, issued as its own update.
void writeUniformDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding,
                            vk::Buffer buffer, vk::DeviceSize range);

// A barrier over mip 0 and the first `layerCount` layers of one aspect of a render target.
vk::ImageMemoryBarrier2 imageBarrier(vk::Image image, vk::ImageAspectFlags aspect,
                                     const vesk::rhi::ImageState& from, const vesk::rhi::ImageState& to,
                                     std::uint32_t layerCount = 1);

void recordBarriers(vk::CommandBuffer commandBuffer, vk::ArrayProxy<const vk::ImageMemoryBarrier2> barriers);

// Half of each side, rounded up, never 0: the size of the half-resolution targets.
vk::Extent2D halfExtent(vk::Extent2D extent);

// `scale` of each side, rounded to the nearest pixel, never 0: the size the 3D passes render at
// for a window of `extent` (the render_scale setting).
vk::Extent2D scaledExtent(vk::Extent2D extent, float scale);
