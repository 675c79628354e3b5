#include "render/LightingPass.hpp"

#include "render/FullscreenVertex.hpp"
#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"

#include "rhi/PipelineBuilder.hpp"
#include "rhi/Viewport.hpp"

#include <array>

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

namespace {

// Written as a colour attachment and read back by the HUD's blending after it.
const ImageState kColorTarget{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                              .access = vk::AccessFlagBits2::eColorAttachmentRead |
                                        vk::AccessFlagBits2::eColorAttachmentWrite,
                              .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput};
const ImageState kBlitSource{.layout = vk::ImageLayout::eTransferSrcOptimal,
                             .access = vk::AccessFlagBits2::eTransferRead,
                             .stage = vk::PipelineStageFlagBits2::eBlit};
const ImageState kBlitTarget{.layout = vk::ImageLayout::eTransferDstOptimal,
                             .access = vk::AccessFlagBits2::eTransferWrite,
                             .stage = vk::PipelineStageFlagBits2::eBlit};

vk::Offset3D corner(vk::Extent2D extent) {
    return {static_cast<std::int32_t>(extent.width), static_cast<std::int32_t>(extent.height), 1};
}

} // namespace

LightingPass::LightingPass(std::shared_ptr<VulkanContext> context,
                           std::shared_ptr<Descriptor> sceneDescriptor,
                           std::shared_ptr<Descriptor> gbufferDescriptor,
                           std::shared_ptr<Descriptor> shadowDescriptor,
                           std::shared_ptr<Descriptor> occlusionDescriptor)
    : mContext(std::move(context)), mTimer(mContext->getGpuTimer()->registerPass("lighting", {210, 80, 60})) {
    PipelineBuilder builder;
    builder.setName("LightingPipeline");
    builder.addShader({"assets/shaders/phong.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/phong.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    builder.setVertexLayout<FullscreenVertex>(0);
    builder.addDescriptor(0, std::move(gbufferDescriptor));
    builder.addDescriptor(1, std::move(sceneDescriptor));
    builder.addDescriptor(2, std::move(shadowDescriptor));
    builder.addDescriptor(3, std::move(occlusionDescriptor));
    builder.addColorAttachment(mContext->getSwapchain()->getFormat(), opaqueAttachment());
    builder.configure(fullscreenPass);
    mPipeline = builder.build(mContext->getDevice());
}

void LightingPass::resize(vk::Extent2D windowExtent, vk::Extent2D renderExtent) {
    mWindowExtent = windowExtent;
    mRenderExtent = renderExtent;
    mSceneColor = nullptr;
    if (renderExtent != windowExtent) {
        mSceneColor = createTarget(
            *mContext, renderExtent, mContext->getSwapchain()->getFormat(),
            vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eTransferSrc, "SceneColor");
    }
}

void LightingPass::record(const FrameInfo& frame, const LightingInputs& inputs, const FullscreenQuad& quad,
                          Swapchain& swapchain) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, mTimer);
    requireImages(commandBuffer, {{*inputs.gbuffer.colors[0], kSampled},
                                  {*inputs.gbuffer.colors[1], kSampled},
                                  {*inputs.gbuffer.depth, kDepthRead},
                                  {inputs.shadowCube, kSampled},
                                  {inputs.occlusion, kSampled}});
    // The lit picture goes straight to the swapchain image, or first to the scaled-down target.
    if (mSceneColor) {
        mSceneColor->require(commandBuffer, kColorTarget, ImageContents::Discard);
    } else {
        recordBarriers(commandBuffer, swapchain.transition(frame.imageIndex, kColorTarget));
    }

    setFullViewport(commandBuffer, mRenderExtent);
    const vk::RenderingAttachmentInfo target =
        colorAttachment(mSceneColor ? mSceneColor->getView() : swapchain.getImageView(frame.imageIndex),
                        {0.5f, 0.5f, 0.6f, 1.0f});
    commandBuffer.beginRendering(renderingInfo(mRenderExtent, target));
    mPipeline->bind(frame, commandBuffer);
    quad.draw(commandBuffer);
    commandBuffer.endRendering();
    if (mSceneColor) {
        scaleUp(commandBuffer, swapchain, frame.imageIndex);
        // The HUD draws over the scaled-up picture, at the window's own resolution.
        recordBarriers(commandBuffer, swapchain.transition(frame.imageIndex, kColorTarget));
    }
}

void LightingPass::scaleUp(vk::CommandBuffer commandBuffer, Swapchain& swapchain, std::uint32_t imageIndex) {
    recordBarriers(commandBuffer, std::array{*mSceneColor->transition(kBlitSource),
                                             swapchain.transition(imageIndex, kBlitTarget)});
    const vk::ImageSubresourceLayers layers{
        .aspectMask = vk::ImageAspectFlagBits::eColor, .mipLevel = 0, .baseArrayLayer = 0, .layerCount = 1};
    const vk::ImageBlit2 region{.srcSubresource = layers,
                                .srcOffsets = std::array{vk::Offset3D{0, 0, 0}, corner(mRenderExtent)},
                                .dstSubresource = layers,
                                .dstOffsets = std::array{vk::Offset3D{0, 0, 0}, corner(mWindowExtent)}};
    commandBuffer.blitImage2(vk::BlitImageInfo2{.srcImage = mSceneColor->getHandle(),
                                                .srcImageLayout = vk::ImageLayout::eTransferSrcOptimal,
                                                .dstImage = swapchain.getImage(imageIndex),
                                                .dstImageLayout = vk::ImageLayout::eTransferDstOptimal,
                                                .regionCount = 1,
                                                .pRegions = &region,
                                                .filter = vk::Filter::eLinear});
}

} // namespace mirefell
