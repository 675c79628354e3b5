#include "render/DeferredRenderer.hpp"

#include "render/RenderHelpers.hpp"

#include "rhi/Swapchain.hpp"
#include "scene/Bounds.hpp"
#include "scene/CameraUniform.hpp"

#include <spdlog/spdlog.h>

#include <optional>

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

namespace {

// The camera's matrices for a target of `extent`; none without a camera.
std::optional<CameraUniform> cameraUniform(ICamera* camera, vk::Extent2D extent) {
    if (camera == nullptr || extent.height == 0) {
        return std::nullopt;
    }
    CameraUniform uniform;
    camera->fillUniform(uniform, static_cast<float>(extent.width) / static_cast<float>(extent.height));
    return uniform;
}

// The planes of the camera's view, for culling; without a camera, planes that keep everything.
FrustumPlanes viewFrustum(const std::optional<CameraUniform>& camera) {
    if (!camera) {
        FrustumPlanes all;
        all.fill(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        return all;
    }
    return frustumPlanes(camera->projection * camera->view);
}

} // namespace

DeferredRenderer::DeferredRenderer(std::shared_ptr<VulkanContext> context,
                                   std::shared_ptr<Descriptor> sceneDescriptor, float renderScale)
    : mContext(std::move(context)), mRenderScale(renderScale), mQuad(*mContext), mShadow(mContext),
      mGBuffer(mContext, sceneDescriptor), mOcclusion(mContext, mGBuffer.getDescriptor(), sceneDescriptor),
      mLighting(mContext, sceneDescriptor, mGBuffer.getDescriptor(), mShadow.getDescriptor(),
                mOcclusion.getDescriptor()),
      mSparks(mContext, sceneDescriptor, mGBuffer.getDescriptor()) {
    resize(mContext->getSwapchain()->getExtent());
}

void DeferredRenderer::resize(vk::Extent2D windowExtent) {
    // Everything up to the lighting pass renders at the scaled size.
    const vk::Extent2D extent = scaledExtent(windowExtent, mRenderScale);
    mGBuffer.resize(extent);
    mOcclusion.resize(extent);
    mShadow.resize(extent);
    // A scaled size is logged, and so is the return to the full size: render_scale=auto moves both ways.
    const bool wasScaled = mRenderExtent.width != 0 && mRenderExtent != mWindowExtent;
    if (extent != windowExtent || wasScaled) {
        spdlog::info("{}", renderScaleLine(mRenderScale, extent, windowExtent));
    }
    mLighting.resize(extent);
    mWindowExtent = windowExtent;
    mRenderExtent = extent;
}

void DeferredRenderer::record(const FrameInfo& frame, const RenderInput& input) {
    Swapchain& swapchain = *mContext->getSwapchain();
    // The swapchain was rebuilt at another size (full screen, a window-manager resize), or the render
    // scale changed. The old targets were last used before the rebuild, which waited for the GPU to go
    // idle, or in the frame before, which the end of that frame waited for.
    if (const vk::Extent2D extent = swapchain.getExtent();
        extent != mWindowExtent || scaledExtent(extent, mRenderScale) != mRenderExtent) {
        resize(extent);
    }
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    commandBuffer.beginDebugUtilsLabelEXT(vk::DebugUtilsLabelEXT{
        .pLabelName = "DeferredRenderer::record()", .color = std::array{0.0f, 0.0f, 0.0f, 0.0f}});
    const std::optional<CameraUniform> camera = cameraUniform(input.camera, mRenderExtent);
    const FrustumPlanes view = viewFrustum(camera);
    // Each pass times itself; the timer lists them in the order they were made, which is this one.
    if (input.shadowPass) {
        mShadow.record(frame, input.draws, input.lightPosition, camera, view);
    }
    mGBuffer.record(frame, input.draws, view, camera);
    mOcclusion.record(frame, mGBuffer.getTargets(), mQuad);
    mLighting.record(frame,
                     LightingInputs{.gbuffer = mGBuffer.getTargets(),
                                    .shadowCube = mShadow.getCube(),
                                    .occlusion = mOcclusion.getOcclusion()},
                     mQuad);
    mSparks.record(frame, input.sparks, mGBuffer.getTargets(), mLighting.getSceneColor());
    mScaleUp.record(frame, mLighting.getSceneColor(), swapchain);
    commandBuffer.endDebugUtilsLabelEXT();
}

} // namespace mirefell
