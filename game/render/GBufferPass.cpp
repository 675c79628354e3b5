/*
 * Fills the G-buffer: the constructor builds what does not depend on the size, resize makes the
 * images, and record clears them and draws the culled, sorted items each frame. resize has to run
 * before the first record, as the targets start out null. The extent it stores then sets the
 * viewport, the render area and the detail of distant meshes. The descriptor object stays the same
 * across resizes and only its contents are rewritten, so a pass that holds it reads the new
 * targets.
 */
#include "render/GBufferPass.hpp"

#include "render/GBufferDrawOrder.hpp"
#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"

#include "rhi/PipelineBuilder.hpp"
#include "rhi/Vertex.hpp"
#include "rhi/Viewport.hpp"
#include "scene/DetailLevel.hpp"
#include "scene/GameObject.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/ObjectPushConstants.hpp"

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

namespace {

// Surface (normal and specular parameters) and albedo, laid out in gbuffer.frag. Both targets are
// RGBA8: the software rasteriser writes 8-bit components on a fast path, while packing ten-bit normals
// cost an eighth of the G-buffer pass at 1280 x 720 and half floats more still.
constexpr std::array<vk::Format, 2> kColorFormats{vk::Format::eR8G8B8A8Unorm, vk::Format::eR8G8B8A8Unorm};
// Used for both the pipelines and the depth image, as dynamic rendering needs the two formats to
// match; kColorFormats serves the colour targets in the same way.
constexpr vk::Format kDepthFormat = vk::Format::eD32Sfloat;

} // namespace

GBufferPass::GBufferPass(std::shared_ptr<VulkanContext> context, std::shared_ptr<Descriptor> sceneDescriptor)
    : mContext(std::move(context)), mTimer(mContext->getGpuTimer()->registerPass("gbuffer", {60, 170, 90})),
      mSceneDescriptor(std::move(sceneDescriptor)) {
    mSampler = createOwnedSampler(*mContext,
                                  {.addressMode = vk::SamplerAddressMode::eClampToEdge, .anisotropy = true});
    std::vector<vk::DescriptorSetLayoutBinding> bindings;
    // One binding for each colour target and one more for depth: 0 and 1 are the colours, 2 the
    // depth. resize writes its images to the same numbers.
    for (std::uint32_t i = 0; i < kColorFormats.size() + 1; ++i) {
        bindings.push_back(samplerBinding(i, vk::ShaderStageFlagBits::eAllGraphics));
    }
    mDescriptor = createDescriptor(*mContext, std::move(bindings), "GBufferDescriptor");

    // Set 0 is each object's own material set, bound by its draw.
    const auto materialBindings = Material::descriptorBindings();
    // Has to exist before the pipelines are built, since buildObjectPipeline dereferences it.
    mMaterialSetLayout = mContext->getDevice()->getHandle().createDescriptorSetLayoutUnique(
        vk::DescriptorSetLayoutCreateInfo{.bindingCount = static_cast<std::uint32_t>(materialBindings.size()),
                                          .pBindings = materialBindings.data()});
    mObjectPipeline = buildObjectPipeline("mGBufferPipeline", vk::False);
    // The cut-out pipeline hangs on the opaque one, so record reaches both through
    // mObjectPipeline.
    mObjectPipeline->setCutoutVariant(buildObjectPipeline("GBufferCutoutPipeline", vk::True));
}

std::shared_ptr<Pipeline> GBufferPass::buildObjectPipeline(const char* name, vk::Bool32 cutout) const {
    // The G-buffer shader discards cut-out texels only where its specialisation constant 0 says so:
    // opaque surfaces draw without discard, which keeps early depth testing.
    const BoolSpecialization specialization(cutout);
    PipelineBuilder builder;
    builder.setName(name);
    builder.addShader({"assets/shaders/gbuffer.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({.filePath = "assets/shaders/gbuffer.frag.glsl",
                       .stage = vk::ShaderStageFlagBits::eFragment,
                       .specialization = &specialization.info});
    builder.setVertexLayout<Vertex>(0);
    builder.addDescriptorSetLayout(*mMaterialSetLayout);
    builder.addDescriptor(1, mSceneDescriptor);
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eVertex | vk::ShaderStageFlagBits::eFragment,
         .offset = 0,
         .size = sizeof(ObjectPushConstants)});
    for (vk::Format format : kColorFormats) {
        builder.addColorAttachment(format, opaqueAttachment());
    }
    builder.setDepthFormat(kDepthFormat);
    return builder.build(mContext->getDevice());
}

// Rewrites the descriptor set in place and drops this pass's hold on the old images, so no
// submitted frame may still be using them.
void GBufferPass::resize(vk::Extent2D renderExtent) {
    const vk::Device device = mContext->getDevice()->getHandle();
    mExtent = renderExtent;
    for (std::uint32_t i = 0; i < kColorFormats.size(); ++i) {
        mTargets.colors[i] = createTarget(
            *mContext, renderExtent, kColorFormats[i],
            vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eSampled, "GBuffer");
        writeImageDescriptor(device, mDescriptor->getSet(0), i, mTargets.colors[i]->getView(), *mSampler,
                             vk::ImageLayout::eShaderReadOnlyOptimal);
    }
    mTargets.depth = createTarget(
        *mContext, renderExtent, kDepthFormat,
        vk::ImageUsageFlagBits::eDepthStencilAttachment | vk::ImageUsageFlagBits::eSampled, "GBuffer");
    // The layout named here is a promise: depth must be in it whenever a pass samples through this
    // set.
    writeImageDescriptor(device, mDescriptor->getSet(0), static_cast<std::uint32_t>(kColorFormats.size()),
                         mTargets.depth->getView(), *mSampler, vk::ImageLayout::eDepthStencilReadOnlyOptimal);
}

void GBufferPass::record(const FrameInfo& frame, std::span<const DrawItem> items, const FrustumPlanes& view,
                         const std::optional<CameraUniform>& camera) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    // Lives to the end of the function, so the time covers the image transitions as well as the
    // draws.
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, mTimer);
    // Every target is cleared, so last frame's contents may go.
    requireImages(commandBuffer, {{*mTargets.colors[0], kColorWrite, ImageContents::Discard},
                                  {*mTargets.colors[1], kColorWrite, ImageContents::Discard},
                                  {*mTargets.depth, kDepthWrite, ImageContents::Discard}});
    setFullViewport(commandBuffer, mExtent);
    std::array<vk::RenderingAttachmentInfo, kColorFormats.size()> colors;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i] = colorAttachment(mTargets.colors[i]->getView(), {0.0f, 0.0f, 0.0f, 1.0f});
    }
    const vk::RenderingAttachmentInfo depth = depthAttachment(mTargets.depth->getView());
    // The transitions above have to come first, as image layouts cannot change inside dynamic
    // rendering.
    commandBuffer.beginRendering(renderingInfo(mExtent, colors, &depth));
    // Stays empty without a camera, and gbufferDraws then picks full meshes at distance 0.
    std::optional<GBufferViewpoint> viewpoint;
    if (camera) {
        viewpoint = GBufferViewpoint{.eye = glm::vec3(camera->eyePosition),
                                     .pixelsPerUnit = pixelsPerUnit(camera->projection, mExtent.height)};
    }
    // Since the list holds all opaque items before the cut-out ones, comparing with the last bound
    // pipeline leaves at most two binds: opaque, opaque, cut-out binds twice.
    const Pipeline* bound = nullptr;
    for (const GBufferDraw& draw : gbufferDraws(items, view, viewpoint)) {
        const DrawItem& item = *draw.item;
        // The material itself is not null, because gbufferDraws drops items without one. If it has
        // no descriptor yet, there is no set 0 to bind, so the item is left out of this frame and
        // its owner, if any, is told.
        if (!item.material->getDescriptor()) {
            if (item.owner != nullptr) {
                item.owner->warnMaterialNotReady();
            }
            continue;
        }
        const Pipeline& pipeline =
            item.pipeline == PipelineKind::Cutout ? mObjectPipeline->cutoutVariant() : *mObjectPipeline;
        if (&pipeline != bound) {
            pipeline.bind(frame, commandBuffer);
            bound = &pipeline;
        }
        // Set 0 and the push constants differ from item to item, so they are set for each draw
        // even when the pipeline stays bound.
        commandBuffer.bindDescriptorSets(vk::PipelineBindPoint::eGraphics, pipeline.getLayout(), 0,
                                         item.material->getDescriptor()->getSet(0), {});
        pipeline.pushConstants(&item.constants, commandBuffer, 0);
        // This may be a distant mesh rather than item.geometry; the constants pushed above are the
        // item's own in either case.
        draw.mesh->draw(commandBuffer);
    }
    commandBuffer.endRendering();
}

} // namespace mirefell
