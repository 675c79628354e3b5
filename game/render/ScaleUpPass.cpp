/*
 * Moves the finished scene colour into the frame's swapchain image with a transfer command instead
 * of a draw. Both images first go to transfer layouts, then a copy or a blit fills the whole
 * window, and the swapchain image is handed on as a blended colour attachment. The scene colour
 * stays in the transfer-source layout. Vulkan allows these commands only outside a rendering
 * scope, so any beginRendering must have been ended before.
 */
#include "render/ScaleUpPass.hpp"

#include "render/PassRecording.hpp"
#include "render/RenderHelpers.hpp"

#include <array>

namespace mirefell {

using namespace vesk::rhi;

namespace {

// The all-transfer stage covers copies and blits alike, so the same two states serve either branch
// below.
const ImageState kTransferSource{.layout = vk::ImageLayout::eTransferSrcOptimal,
                                 .access = vk::AccessFlagBits2::eTransferRead,
                                 .stage = vk::PipelineStageFlagBits2::eAllTransfer};
const ImageState kTransferTarget{.layout = vk::ImageLayout::eTransferDstOptimal,
                                 .access = vk::AccessFlagBits2::eTransferWrite,
                                 .stage = vk::PipelineStageFlagBits2::eAllTransfer};

// The far corner of a blit region, exclusive on each axis. Depth is 1 because a 2D image's region
// must run from 0 to 1 in z.
vk::Offset3D corner(vk::Extent2D extent) {
    return {static_cast<std::int32_t>(extent.width), static_cast<std::int32_t>(extent.height), 1};
}

} // namespace

void ScaleUpPass::record(const FrameInfo& frame, Image& sceneColor, Swapchain& swapchain) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    // Both transitions go into one batch ahead of the transfer, so the scene's earlier writes are
    // finished before they are read here.
    recordBarriers(commandBuffer, std::array{*sceneColor.transition(kTransferSource),
                                             swapchain.transition(frame.imageIndex, kTransferTarget)});
    const vk::Extent2D from = sceneColor.getExtent();
    const vk::Extent2D to = swapchain.getExtent();
    const vk::ImageSubresourceLayers layers{
        .aspectMask = vk::ImageAspectFlagBits::eColor, .mipLevel = 0, .baseArrayLayer = 0, .layerCount = 1};
    // A copy cannot resize, so it needs equal extents. It moves texels as they are, with neither
    // filtering nor format conversion.
    if (from == to) {
        const vk::ImageCopy2 region{.srcSubresource = layers,
                                    .dstSubresource = layers,
                                    .extent = vk::Extent3D{from.width, from.height, 1}};
        commandBuffer.copyImage2(vk::CopyImageInfo2{.srcImage = sceneColor.getHandle(),
                                                    .srcImageLayout = vk::ImageLayout::eTransferSrcOptimal,
                                                    .dstImage = swapchain.getImage(frame.imageIndex),
                                                    .dstImageLayout = vk::ImageLayout::eTransferDstOptimal,
                                                    .regionCount = 1,
                                                    .pRegions = &region});
    } else {
        // The two corner pairs span each image completely, and their ratio sets the scaling: 832 x
        // 468 stretched to 1280 x 720 enlarges each side about 1.54 times. Linear filtering blends
        // neighbouring texels where window pixels fall between them.
        const vk::ImageBlit2 region{.srcSubresource = layers,
                                    .srcOffsets = std::array{vk::Offset3D{0, 0, 0}, corner(from)},
                                    .dstSubresource = layers,
                                    .dstOffsets = std::array{vk::Offset3D{0, 0, 0}, corner(to)}};
        commandBuffer.blitImage2(vk::BlitImageInfo2{.srcImage = sceneColor.getHandle(),
                                                    .srcImageLayout = vk::ImageLayout::eTransferSrcOptimal,
                                                    .dstImage = swapchain.getImage(frame.imageIndex),
                                                    .dstImageLayout = vk::ImageLayout::eTransferDstOptimal,
                                                    .regionCount = 1,
                                                    .pRegions = &region,
                                                    .filter = vk::Filter::eLinear});
    }
    // The vignette and the HUD draw over the picture at the window's own resolution.
    recordBarriers(commandBuffer, swapchain.transition(frame.imageIndex, kColorBlend));
}

} // namespace mirefell
