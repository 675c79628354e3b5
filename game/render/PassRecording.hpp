#pragma once

#include "rhi/Image.hpp"
#include "rhi/ImageState.hpp"

#include <vulkan/vulkan.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vesk::rhi {
class Swapchain;
}

namespace mirefell {

// The states the renderer's passes ask their images for, and the records every pass begins its
// rendering with.

// Written as a colour attachment.
inline const vesk::rhi::ImageState kColorWrite{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                               .access = vk::AccessFlagBits2::eColorAttachmentWrite,
                                               .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput};
// Written as the depth attachment.
inline const vesk::rhi::ImageState kDepthWrite{.layout = vk::ImageLayout::eDepthAttachmentOptimal,
                                               .access = vk::AccessFlagBits2::eDepthStencilAttachmentWrite,
                                               .stage = vk::PipelineStageFlagBits2::eEarlyFragmentTests |
                                                        vk::PipelineStageFlagBits2::eLateFragmentTests};
// A depth buffer sampled by fragment shaders.
inline const vesk::rhi::ImageState kDepthRead{.layout = vk::ImageLayout::eDepthStencilReadOnlyOptimal,
                                              .access = vk::AccessFlagBits2::eShaderSampledRead,
                                              .stage = vk::PipelineStageFlagBits2::eFragmentShader};
// Written as a colour attachment whose old contents blending reads (a picture drawn over).
inline const vesk::rhi::ImageState kColorBlend{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                               .access = vk::AccessFlagBits2::eColorAttachmentRead |
                                                         vk::AccessFlagBits2::eColorAttachmentWrite,
                                               .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput};
// A colour image sampled by fragment shaders.
inline const vesk::rhi::ImageState kSampled{.layout = vk::ImageLayout::eShaderReadOnlyOptimal,
                                            .access = vk::AccessFlagBits2::eShaderSampledRead,
                                            .stage = vk::PipelineStageFlagBits2::eFragmentShader};

// One image and the state a pass needs it in.
struct ImageNeed {
    vesk::rhi::Image& image;
    vesk::rhi::ImageState state;
    vesk::rhi::ImageContents contents = vesk::rhi::ImageContents::Keep;
};

// Brings every image to the state asked for with one barrier batch; images already there add none.
void requireImages(vk::CommandBuffer commandBuffer, std::initializer_list<ImageNeed> needs);

// A colour attachment cleared to `clear` and stored.
vk::RenderingAttachmentInfo colorAttachment(vk::ImageView view, std::array<float, 4> clear);
// A depth attachment cleared to the far plane (1.0) and stored.
vk::RenderingAttachmentInfo depthAttachment(vk::ImageView view);
// Starts drawing over what the swapchain image already shows (the sparks, the vignette, the HUD): the
// image as a colour target that blending reads and writes, a viewport over all of it, its contents
// loaded and stored. Returns the image's extent.
vk::Extent2D beginDrawingOverSwapchain(vk::CommandBuffer commandBuffer, vesk::rhi::Swapchain& swapchain,
                                       std::uint32_t imageIndex);
// Starts drawing over what `image` already holds (the sparks over the lit scene): the image as a colour
// target that blending reads and writes, a viewport over all of it, its contents loaded and stored.
// Returns the image's extent.
vk::Extent2D beginDrawingOver(vk::CommandBuffer commandBuffer, vesk::rhi::Image& image);
// Rendering over the whole of `extent`, one layer.
vk::RenderingInfo renderingInfo(vk::Extent2D extent, vk::ArrayProxy<const vk::RenderingAttachmentInfo> colors,
                                const vk::RenderingAttachmentInfo* depth = nullptr);

} // namespace mirefell
