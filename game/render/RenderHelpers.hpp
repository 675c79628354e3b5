#pragma once

#include "rhi/ImageState.hpp"
#include "rhi/Viewport.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <string>

namespace mirefell {

// Small helpers that keep the renderer's many descriptor writes and barriers to one line each.

// One combined-image-sampler write, issued as its own update.
void writeImageDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding, vk::ImageView view,
                          vk::Sampler sampler, vk::ImageLayout layout);

// One uniform-buffer write, issued as its own update.
void writeUniformDescriptor(vk::Device device, vk::DescriptorSet set, std::uint32_t binding,
                            vk::Buffer buffer, vk::DeviceSize range);

// Records the barriers as one batch.
void recordBarriers(vk::CommandBuffer commandBuffer, vk::ArrayProxy<const vk::ImageMemoryBarrier2> barriers);

// How many target pixels each side of an occlusion texel spans for a target `height` lines high:
// 2 (half resolution) up to 540 lines, then as many as keep the occlusion targets at most 270 lines
// high (3 at 720 lines, 4 at 1080). Occlusion varies slowly over the screen, and the occlusion pass
// costs about the same per texel at any size: at 1280 x 720 a third in each direction halves the
// occlusion and blur passes against half resolution, while a texel still spans 3 pixels.
std::uint32_t occlusionDivisor(std::uint32_t height);

// The occlusion targets' size: each side divided by occlusionDivisor, rounded up, never 0.
vk::Extent2D occlusionExtent(vk::Extent2D extent);

// `scale` of each side, rounded to the nearest pixel, never 0: the size the 3D passes render at
// for a window of `extent` (the render_scale setting).
vk::Extent2D scaledExtent(vk::Extent2D extent, float scale);

// The log line for a change of render scale. The scale is printed as a reader would write it (0.65,
// not the float's 0.65000004), so a log can be searched for the value that was set.
std::string renderScaleLine(float scale, vk::Extent2D renderExtent, vk::Extent2D windowExtent);

} // namespace mirefell
