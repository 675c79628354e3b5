/*
 * Shades the screen in one full-screen draw that reads the images of earlier passes and writes a
 * single colour target. The constructor builds the pipeline with its four descriptor sets,
 * resize() makes the target, and record() moves the images into their states and draws. resize()
 * has to run before the first record() or getSceneColor(), since the constructor leaves
 * mSceneColor null. The pipeline does not depend on the size, so a resize replaces only the
 * target.
 */
#include "render/LightingPass.hpp"

#include "render/FullscreenVertex.hpp"
#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"

#include "rhi/PipelineBuilder.hpp"
#include "rhi/Viewport.hpp"

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

// mContext is declared before mTimer, so it is already set when the timer registration reads it;
// the parameter has been moved from by then.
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
    // The format resize() gives mSceneColor: dynamic rendering needs the pipeline's attachment
    // format to match the view drawn into.
    builder.addColorAttachment(mContext->getSwapchain()->getFormat(), opaqueAttachment());
    builder.configure(fullscreenPass);
    mPipeline = builder.build(mContext->getDevice());
}

void LightingPass::resize(vk::Extent2D renderExtent) {
    mRenderExtent = renderExtent;
    // The swapchain's format, so that the scale-up is a plain copy at render scale 1.
    mSceneColor = createTarget(
        *mContext, renderExtent, mContext->getSwapchain()->getFormat(),
        vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eTransferSrc, "SceneColor");
}

void LightingPass::record(const FrameInfo& frame, const LightingInputs& inputs, const FullscreenQuad& quad) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, mTimer);
    // Layouts cannot be changed between beginRendering() and endRendering(), so this comes first.
    // The scene colour may be discarded because its attachment is cleared; the five inputs keep
    // their contents by default.
    requireImages(commandBuffer, {{*inputs.gbuffer.colors[0], kSampled},
                                  {*inputs.gbuffer.colors[1], kSampled},
                                  {*inputs.gbuffer.depth, kDepthRead},
                                  {inputs.shadowCube, kSampled},
                                  {inputs.occlusion, kSampled},
                                  {*mSceneColor, kColorBlend, ImageContents::Discard}});
    setFullViewport(commandBuffer, mRenderExtent);
    const vk::RenderingAttachmentInfo target =
        colorAttachment(mSceneColor->getView(), {0.5f, 0.5f, 0.6f, 1.0f});
    commandBuffer.beginRendering(renderingInfo(mRenderExtent, target));
    mPipeline->bind(frame, commandBuffer);
    quad.draw(commandBuffer);
    commandBuffer.endRendering();
}

} // namespace mirefell
