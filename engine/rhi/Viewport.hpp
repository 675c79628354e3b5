#pragma once

#include <vulkan/vulkan.hpp>

namespace vesk::rhi {

// Viewport and scissor covering the whole extent, depth 0..1, no flip: what every full-target pass
// sets before drawing, since all our pipelines take both as dynamic state.
inline void setFullViewport(vk::CommandBuffer commandBuffer, vk::Extent2D extent) {
    commandBuffer.setScissor(0, vk::Rect2D{.offset = {0, 0}, .extent = extent});
    commandBuffer.setViewport(0, vk::Viewport{.x = 0.0f,
                                              .y = 0.0f,
                                              .width = static_cast<float>(extent.width),
                                              .height = static_cast<float>(extent.height),
                                              .minDepth = 0.0f,
                                              .maxDepth = 1.0f});
}

} // namespace vesk::rhi
