// GameLayer, rendering side: the per-frame passes (shadow cube, G-buffer, SSAO and blur, lighting).
#include "GameLayer.hpp"

#include "render/RenderHelpers.hpp"
#include "render/ShadowMath.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Bounds.hpp"
#include "scene/CameraUniform.hpp"
#include "scene/Geometry.hpp"
#include "scene/ICamera.hpp"
#include "scene/Scene.hpp"

#include <imgui.h>

#include <optional>

using namespace vesk;
using namespace vesk::rhi;

namespace {

using Stage = vk::PipelineStageFlagBits2;
using Access = vk::AccessFlagBits2;
using Layout = vk::ImageLayout;

constexpr vk::ImageAspectFlags kColor = vk::ImageAspectFlagBits::eColor;
constexpr vk::ImageAspectFlags kDepth = vk::ImageAspectFlagBits::eDepth;
constexpr vk::PipelineStageFlags2 kFragmentTests = Stage::eEarlyFragmentTests | Stage::eLateFragmentTests;

// Casters at least this far from the light draw their coarse shadow stand-in, if they have one: there
// a twig's shadow is a texel or two of a dim, fogged wall, but each full plant costs the rasteriser's
// single geometry thread more than the rest of a room.
constexpr float kFullDetailShadowDistance = 4.0f;

const ImageState kColorWrite{.layout = Layout::eColorAttachmentOptimal,
                             .access = Access::eColorAttachmentWrite,
                             .stage = Stage::eColorAttachmentOutput};
const ImageState kDepthWrite{.layout = Layout::eDepthAttachmentOptimal,
                             .access = Access::eDepthStencilAttachmentWrite,
                             .stage = kFragmentTests};
const ImageState kDepthRead{.layout = Layout::eDepthStencilReadOnlyOptimal,
                            .access = Access::eShaderSampledRead,
                            .stage = Stage::eFragmentShader};
const ImageState kSampled{.layout = Layout::eShaderReadOnlyOptimal,
                          .access = Access::eShaderSampledRead,
                          .stage = Stage::eFragmentShader};

vk::RenderingAttachmentInfo colorAttachment(vk::ImageView view, std::array<float, 4> clear) {
    return {.imageView = view,
            .imageLayout = Layout::eColorAttachmentOptimal,
            .resolveMode = vk::ResolveModeFlagBits::eNone,
            .loadOp = vk::AttachmentLoadOp::eClear,
            .storeOp = vk::AttachmentStoreOp::eStore,
            .clearValue = vk::ClearColorValue{clear}};
}

vk::RenderingAttachmentInfo depthAttachment(vk::ImageView view) {
    return {.imageView = view,
            .imageLayout = Layout::eDepthAttachmentOptimal,
            .resolveMode = vk::ResolveModeFlagBits::eNone,
            .loadOp = vk::AttachmentLoadOp::eClear,
            .storeOp = vk::AttachmentStoreOp::eStore,
            .clearValue = vk::ClearDepthStencilValue{1.0f, 0}};
}

vk::RenderingInfo renderingInfo(vk::Extent2D extent, vk::ArrayProxy<const vk::RenderingAttachmentInfo> colors,
                                const vk::RenderingAttachmentInfo* depth = nullptr) {
    return {.renderArea = {.offset = {0, 0}, .extent = extent},
            .layerCount = 1,
            .viewMask = 0,
            .colorAttachmentCount = colors.size(),
            .pColorAttachments = colors.data(),
            .pDepthAttachment = depth};
}

void drawFullscreenQuad(vk::CommandBuffer commandBuffer, const Buffer& quad) {
    commandBuffer.bindVertexBuffers(0, quad.getHandle(), vk::DeviceSize{0});
    commandBuffer.draw(6, 1, 0, 0);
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

void GameLayer::onRender(const FrameInfo& frame) {
    // The swapchain was rebuilt at another size (full screen, a window-manager resize). The old
    // targets were last used before the rebuild, which waited for the GPU to go idle.
    if (const vk::Extent2D extent = mContext->getSwapchain()->getExtent(); extent != mTargetExtent) {
        createSizeDependentTargets(extent);
    }
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    commandBuffer.beginDebugUtilsLabelEXT(vk::DebugUtilsLabelEXT{
        .pLabelName = "GameLayer::onRender()", .color = std::array{0.0f, 0.0f, 0.0f, 0.0f}});
    if (mShadowPassEnabled) {
        recordShadowPass(frame);
    }
    recordGBufferPass(frame);
    recordSSAOPasses(frame);
    recordLightingPass(frame);
    commandBuffer.endDebugUtilsLabelEXT();
    mFirstFrame = false;
}

void GameLayer::recordShadowPass(const FrameInfo& frame) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, GpuPass::Shadow);
    mShadowMapPipeline->bind(frame, commandBuffer);
    // The previous frame's shadow contents are discarded.
    recordBarriers(
        commandBuffer,
        imageBarrier(mShadowMap->getHandle(), kDepth,
                     ImageState{.layout = Layout::eUndefined, .access = Access::eNone, .stage = Stage::eNone},
                     kDepthWrite, 6));
    setFullViewport(commandBuffer, {mShadowMapSize, mShadowMapSize});

    ShadowPushConstants constants;
    constants.lightProjection = makeLightProjection();
    constants.lightPosition = glm::vec4(mLightPosition, 1.0f);
    const std::array<glm::mat4, 6> faceViews = makeCubeFaceViews(mLightPosition);

    // Only what lies within the light's reach can cast a shadow the lighting pass looks up.
    struct Caster {
        const Geometry* geometry;
        glm::mat4 model;
        Aabb bounds;
        std::vector<Aabb> chunkBounds; // world boxes of the geometry's chunks, if it has any
    };
    std::vector<Caster> casters;
    // The box around the meshes within reach that the camera may show: every surface that can take
    // a shadow (the objects without a mesh of their own stand in rooms, inside it).
    const std::optional<CameraUniform> camera = cameraUniform(mRenderExtent);
    const FrustumPlanes view = viewFrustum(camera);
    Aabb receivers;
    for (const auto& object : mScene->getObjects()) {
        if (!object->getGeometry()) {
            continue;
        }
        const glm::mat4 model = object->getTransform().toMatrix();
        const Aabb bounds = transformBounds(object->getGeometry()->getBounds(), model);
        if (intersectsSphere(bounds, mLightPosition, kShadowFarPlane)) {
            const bool nearLight = intersectsSphere(bounds, mLightPosition, kFullDetailShadowDistance);
            const Geometry* mesh = nearLight ? object->getGeometry().get() : object->getShadowStandIn().get();
            std::vector<Aabb> chunkBounds;
            chunkBounds.reserve(mesh->getChunks().size());
            for (const MeshChunk& chunk : mesh->getChunks()) {
                chunkBounds.push_back(transformBounds(chunk.bounds, model));
            }
            casters.push_back({mesh, model, bounds, std::move(chunkBounds)});
            if (intersectsFrustum(bounds, view)) {
                receivers = receivers.isEmpty() ? bounds
                                                : Aabb{glm::min(receivers.min, bounds.min),
                                                       glm::max(receivers.max, bounds.max)};
            }
        }
    }

    // Each face is cleared whole, but only the part the lighting pass can look up is drawn into.
    // Clearing only that part, or skipping a face without one, would leave stale depth where lookups
    // still land: surfaces within arm's reach of the torch are left out of the areas on purpose, and
    // the lighting pass offsets its lookups along the normal; cleared depth reads as lit there.
    std::array<ShadowFaceArea, 6> areas{};
    if (camera) {
        areas = shadowFaceAreas(*camera, mLightPosition, receivers);
    } else {
        areas.fill(ShadowFaceArea{.min = glm::vec2(-1.0f), .max = glm::vec2(1.0f)});
    }
    const int size = static_cast<int>(mShadowMapSize);
    for (std::size_t face = 0; face < faceViews.size(); ++face) {
        constants.faceView = faceViews[face];
        const vk::RenderingAttachmentInfo depth = depthAttachment(mShadowMapFaceViews[face]);
        commandBuffer.beginRendering(renderingInfo({mShadowMapSize, mShadowMapSize}, {}, &depth));
        // Two texels more on each side cover the lighting pass's filtered lookups at the edge.
        const glm::ivec4 texels = areaTexels(areas[face], size, 2);
        if (texels.z > 0 && texels.w > 0) {
            commandBuffer.setScissor(0, vk::Rect2D{.offset = {texels.x, texels.y},
                                                   .extent = {static_cast<std::uint32_t>(texels.z),
                                                              static_cast<std::uint32_t>(texels.w)}});
            const FrustumPlanes planes =
                frustumPlanes(cropToArea(areas[face]) * constants.lightProjection * constants.faceView);
            for (const Caster& caster : casters) {
                if (!intersectsFrustum(caster.bounds, planes)) {
                    continue;
                }
                // A room's mesh reaches across several faces: draw only its chunks in this one.
                const auto ranges = visibleRanges(caster.chunkBounds, caster.geometry->getChunks(), planes);
                if (!caster.chunkBounds.empty() && ranges.empty()) {
                    continue;
                }
                constants.model = caster.model;
                mShadowMapPipeline->pushConstants(&constants, commandBuffer, 0);
                if (caster.chunkBounds.empty()) {
                    caster.geometry->draw(commandBuffer);
                } else {
                    caster.geometry->drawRanges(commandBuffer, ranges);
                }
            }
        }
        commandBuffer.endRendering();
    }
    recordBarriers(commandBuffer, imageBarrier(mShadowMap->getHandle(), kDepth, kDepthWrite, kSampled, 6));
}

std::optional<CameraUniform> GameLayer::cameraUniform(vk::Extent2D extent) const {
    ICamera* camera = mScene->getActiveCamera();
    if (camera == nullptr || extent.height == 0) {
        return std::nullopt;
    }
    CameraUniform uniform;
    camera->fillUniform(uniform, static_cast<float>(extent.width) / static_cast<float>(extent.height));
    return uniform;
}

void GameLayer::recordGBufferPass(const FrameInfo& frame) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, GpuPass::GBuffer);
    const vk::Extent2D extent = mRenderExtent;

    const ImageState colorBefore = mFirstFrame ? ImageState{.layout = Layout::eUndefined,
                                                            .access = Access::eShaderRead,
                                                            .stage = Stage::eFragmentShader}
                                               : ImageState{.layout = Layout::eShaderReadOnlyOptimal,
                                                            .access = Access::eShaderRead,
                                                            .stage = Stage::eFragmentShader};
    const ImageState depthBefore = mFirstFrame ? ImageState{.layout = Layout::eUndefined,
                                                            .access = Access::eShaderRead,
                                                            .stage = Stage::eFragmentShader}
                                               : ImageState{.layout = Layout::eDepthStencilReadOnlyOptimal,
                                                            .access = Access::eShaderRead,
                                                            .stage = Stage::eFragmentShader};
    std::array<vk::ImageMemoryBarrier2, kGBufferColorCount + 1> barriers;
    for (std::size_t i = 0; i < kGBufferColorCount; ++i) {
        barriers[i] = imageBarrier(mGBuffer[i]->getHandle(), kColor, colorBefore, kColorWrite);
    }
    barriers[kGBufferDepth] =
        imageBarrier(mGBuffer[kGBufferDepth]->getHandle(), kDepth, depthBefore, kDepthWrite);
    recordBarriers(commandBuffer, barriers);

    setFullViewport(commandBuffer, extent);
    std::array<vk::RenderingAttachmentInfo, kGBufferColorCount> colors;
    for (std::size_t i = 0; i < kGBufferColorCount; ++i) {
        colors[i] = colorAttachment(mGBuffer[i]->getView(), {0.0f, 0.0f, 0.0f, 1.0f});
    }
    const vk::RenderingAttachmentInfo depth = depthAttachment(mGBuffer[kGBufferDepth]->getView());
    commandBuffer.beginRendering(renderingInfo(extent, colors, &depth));
    // Objects with a mesh are skipped when their box lies outside the camera's view; the others
    // (multi-part models) draw what they own themselves.
    const FrustumPlanes planes = viewFrustum(cameraUniform(extent));
    for (const auto& object : mScene->getObjects()) {
        const auto& geometry = object->getGeometry();
        if (geometry &&
            !intersectsFrustum(transformBounds(geometry->getBounds(), object->getTransform().toMatrix()),
                               planes)) {
            continue;
        }
        object->draw(frame);
    }
    commandBuffer.endRendering();
}

void GameLayer::recordSSAOPasses(const FrameInfo& frame) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;

    const ImageState ssaoBefore = mFirstFrame ? ImageState{.layout = Layout::eUndefined,
                                                           .access = Access::eShaderSampledRead,
                                                           .stage = Stage::eFragmentShader}
                                              : kSampled;
    std::array<vk::ImageMemoryBarrier2, kGBufferColorCount + 5> barriers;
    for (std::size_t i = 0; i < kGBufferColorCount; ++i) {
        barriers[i] = imageBarrier(mGBuffer[i]->getHandle(), kColor, kColorWrite, kSampled);
    }
    // The occlusion passes read their surfaces from the depth buffer.
    barriers[kGBufferDepth] =
        imageBarrier(mGBuffer[kGBufferDepth]->getHandle(), kDepth, kDepthWrite, kDepthRead);
    barriers[kGBufferDepth + 1] = imageBarrier(mSSAOTexture->getHandle(), kColor, ssaoBefore, kColorWrite);
    barriers[kGBufferDepth + 2] =
        imageBarrier(mSSAOBlurTexture->getHandle(), kColor, ssaoBefore, kColorWrite);
    barriers[kGBufferDepth + 3] =
        imageBarrier(mSSAODepthTexture->getHandle(), kColor, ssaoBefore, kColorWrite);
    barriers[kGBufferDepth + 4] =
        imageBarrier(mSSAOBlurAcrossTexture->getHandle(), kColor, ssaoBefore, kColorWrite);
    recordBarriers(commandBuffer, barriers);

    // The occlusion targets have their own, smaller size (see occlusionExtent); the two passes that
    // read the G-buffer take the pixels an occlusion texel spans.
    const vk::Extent2D ssaoExtent = mSSAOTexture->getExtent();
    setFullViewport(commandBuffer, ssaoExtent);
    const auto divisor = static_cast<std::int32_t>(occlusionDivisor(mRenderExtent.height));
    {
        const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, GpuPass::Ssao);
        recordOcclusionStep(frame, *mSSAODepthTexture, *mSSAODepthPipeline, &divisor);
        recordOcclusionStep(frame, *mSSAOTexture, *mSSAOPipeline, &divisor);
    }
    {
        const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, GpuPass::Blur);
        recordOcclusionStep(frame, *mSSAOBlurAcrossTexture, *mSSAOBlurAcrossPipeline);
        recordOcclusionStep(frame, *mSSAOBlurTexture, *mSSAOBlurPipeline);
    }
}

void GameLayer::recordOcclusionStep(const FrameInfo& frame, const Image& target, const Pipeline& pipeline,
                                    const void* pushConstants) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const vk::RenderingAttachmentInfo color = colorAttachment(target.getView(), {0.0f, 0.0f, 0.0f, 1.0f});
    commandBuffer.beginRendering(renderingInfo(target.getExtent(), color));
    pipeline.bind(frame, commandBuffer);
    if (pushConstants != nullptr) {
        pipeline.pushConstants(pushConstants, commandBuffer, 0);
    }
    drawFullscreenQuad(commandBuffer, *mFullscreenQuadBuffer);
    commandBuffer.endRendering();
    // The next step reads what this one wrote.
    recordBarriers(commandBuffer, imageBarrier(target.getHandle(), kColor, kColorWrite, kSampled));
}

void GameLayer::recordLightingPass(const FrameInfo& frame) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, GpuPass::Lighting);
    Swapchain& swapchain = *mContext->getSwapchain();
    const ImageState colorTarget{.layout = Layout::eColorAttachmentOptimal,
                                 .access = Access::eColorAttachmentRead | Access::eColorAttachmentWrite,
                                 .stage = Stage::eColorAttachmentOutput};

    std::array<vk::ImageMemoryBarrier2, kGBufferColorCount + 2> barriers;
    for (std::size_t i = 0; i < kGBufferColorCount; ++i) {
        // Execution and memory dependency only: the layout is already shader-read-only.
        barriers[i] = imageBarrier(mGBuffer[i]->getHandle(), kColor,
                                   ImageState{.layout = Layout::eShaderReadOnlyOptimal,
                                              .access = Access::eColorAttachmentWrite,
                                              .stage = Stage::eColorAttachmentOutput},
                                   ImageState{.layout = Layout::eShaderReadOnlyOptimal,
                                              .access = Access::eShaderRead,
                                              .stage = Stage::eFragmentShader});
    }
    // Already read-only since the occlusion passes: an execution and memory dependency only.
    barriers[kGBufferDepth] =
        imageBarrier(mGBuffer[kGBufferDepth]->getHandle(), kDepth, kDepthRead, kDepthRead);
    // The lit picture goes straight to the swapchain image, or first to the scaled-down target.
    barriers[kGBufferDepth + 1] = mSceneColor ? imageBarrier(mSceneColor->getHandle(), kColor,
                                                             ImageState{.layout = Layout::eUndefined,
                                                                        .access = Access::eTransferRead,
                                                                        .stage = Stage::eBlit},
                                                             colorTarget)
                                              : swapchain.transition(frame.imageIndex, colorTarget);
    recordBarriers(commandBuffer, barriers);

    setFullViewport(commandBuffer, mRenderExtent);
    const vk::RenderingAttachmentInfo target =
        colorAttachment(mSceneColor ? mSceneColor->getView() : swapchain.getImageView(frame.imageIndex),
                        {0.5f, 0.5f, 0.6f, 1.0f});
    commandBuffer.beginRendering(renderingInfo(mRenderExtent, target));
    mPhongPipeline->bind(frame, commandBuffer);
    drawFullscreenQuad(commandBuffer, *mFullscreenQuadBuffer);
    commandBuffer.endRendering();
    if (mSceneColor) {
        scaleUpSceneColor(frame);
        // The HUD draws over the scaled-up picture, at the window's own resolution.
        recordBarriers(commandBuffer, swapchain.transition(frame.imageIndex, colorTarget));
    }
}

void GameLayer::scaleUpSceneColor(const FrameInfo& frame) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    Swapchain& swapchain = *mContext->getSwapchain();
    const ImageState blitSource{
        .layout = Layout::eTransferSrcOptimal, .access = Access::eTransferRead, .stage = Stage::eBlit};
    recordBarriers(
        commandBuffer,
        std::array{imageBarrier(mSceneColor->getHandle(), kColor, kColorWrite, blitSource),
                   swapchain.transition(frame.imageIndex, ImageState{.layout = Layout::eTransferDstOptimal,
                                                                     .access = Access::eTransferWrite,
                                                                     .stage = Stage::eBlit})});
    const auto corner = [](vk::Extent2D extent) {
        return vk::Offset3D{static_cast<std::int32_t>(extent.width), static_cast<std::int32_t>(extent.height),
                            1};
    };
    const vk::ImageSubresourceLayers layers{
        .aspectMask = kColor, .mipLevel = 0, .baseArrayLayer = 0, .layerCount = 1};
    const vk::ImageBlit2 region{.srcSubresource = layers,
                                .srcOffsets = std::array{vk::Offset3D{0, 0, 0}, corner(mRenderExtent)},
                                .dstSubresource = layers,
                                .dstOffsets = std::array{vk::Offset3D{0, 0, 0}, corner(mTargetExtent)}};
    commandBuffer.blitImage2(vk::BlitImageInfo2{.srcImage = mSceneColor->getHandle(),
                                                .srcImageLayout = Layout::eTransferSrcOptimal,
                                                .dstImage = swapchain.getImage(frame.imageIndex),
                                                .dstImageLayout = Layout::eTransferDstOptimal,
                                                .regionCount = 1,
                                                .pRegions = &region,
                                                .filter = vk::Filter::eLinear});
}

void GameLayer::onImGui() {
    // Joins the debug view's timing window, which the engine draws only while that view is open.
    ImGui::Begin("Frame Timings");
    ImGui::Text("Render scale %.2f: %u x %u", static_cast<double>(mSettings.renderScale), mRenderExtent.width,
                mRenderExtent.height);
    ImGui::End();
}
