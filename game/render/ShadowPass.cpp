#include "render/ShadowPass.hpp"

#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"
#include "render/ShadowCasters.hpp"

#include "rhi/PipelineBuilder.hpp"
#include "rhi/Vertex.hpp"
#include "rhi/Viewport.hpp"
#include "scene/Geometry.hpp"
#include "scene/MeshChunks.hpp"

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

namespace {

constexpr vk::Format kDepthFormat = vk::Format::eD32Sfloat;

void shadowRasterization(GraphicsPipelineState& state) {
    // Culling front faces moves the stored depth to the far side of closed meshes, which keeps lit
    // faces from shadowing themselves.
    state.rasterization.cullMode = vk::CullModeFlagBits::eFront;
}

} // namespace

ShadowPass::ShadowPass(std::shared_ptr<VulkanContext> context)
    : mContext(std::move(context)), mTimer(mContext->getGpuTimer()->registerPass("shadow", {90, 90, 200})) {
    // Comparing in the sampler gives percentage-closer filtering of the 2 x 2 nearest texels in one
    // lookup: lit where the reference distance is at most the stored one.
    mSampler = createOwnedSampler(*mContext, {.filter = vk::Filter::eLinear,
                                              .mipmapMode = vk::SamplerMipmapMode::eNearest,
                                              .addressMode = vk::SamplerAddressMode::eClampToEdge,
                                              .compare = vk::CompareOp::eLessOrEqual});
    mDescriptor = createDescriptor(*mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eFragment)},
                                   "ShadowMapDescriptor");

    PipelineBuilder builder;
    builder.setName("ShadowMapPipeline");
    builder.addShader({"assets/shaders/shadowMap.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/shadowMap.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    builder.setVertexLayout<Vertex>(0);
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eVertex | vk::ShaderStageFlagBits::eFragment,
         .offset = 0,
         .size = sizeof(ShadowPushConstants)});
    builder.setDepthFormat(kDepthFormat);
    builder.configure(shadowRasterization);
    mPipeline = builder.build(mContext->getDevice());
}

void ShadowPass::resize(vk::Extent2D renderExtent) {
    const std::uint32_t size = shadowFaceSize(renderExtent.height);
    if (size == mFaceSize) {
        return;
    }
    mFaceSize = size;
    // Six faces, drawn one by one through their own views and read as one array.
    mCube = createTarget(*mContext, {size, size}, kDepthFormat,
                         vk::ImageUsageFlagBits::eDepthStencilAttachment | vk::ImageUsageFlagBits::eSampled,
                         "ShadowMap", 6, vk::ImageViewType::e2DArray);
    const vk::Device device = mContext->getDevice()->getHandle();
    for (std::uint32_t face = 0; face < mFaceViews.size(); ++face) {
        mFaceViews[face] = device.createImageViewUnique(vk::ImageViewCreateInfo{
            .image = mCube->getHandle(),
            .viewType = vk::ImageViewType::e2D,
            .format = kDepthFormat,
            .subresourceRange = {.aspectMask = vk::ImageAspectFlagBits::eDepth,
                                 .baseMipLevel = 0,
                                 .levelCount = 1,
                                 .baseArrayLayer = face,
                                 .layerCount = 1},
        });
    }
    writeImageDescriptor(device, mDescriptor->getSet(0), 0, mCube->getView(), *mSampler,
                         vk::ImageLayout::eShaderReadOnlyOptimal);
}

void ShadowPass::record(const FrameInfo& frame, std::span<const DrawItem> items,
                        const glm::vec3& lightPosition, const std::optional<CameraUniform>& camera,
                        const FrustumPlanes& view) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, mTimer);
    mPipeline->bind(frame, commandBuffer);
    // The previous frame's shadow contents are discarded.
    mCube->require(commandBuffer, kDepthWrite, ImageContents::Discard);
    setFullViewport(commandBuffer, {mFaceSize, mFaceSize});

    // Every mesh that may cast.
    std::vector<const DrawItem*> meshes;
    std::vector<Aabb> bounds;
    for (const DrawItem& item : items) {
        if (item.shadowMesh != nullptr) {
            meshes.push_back(&item);
            bounds.push_back(item.bounds);
        }
    }
    const ShadowCasterSelection selection = gatherShadowCasters(bounds, lightPosition, view);
    std::vector<Caster> casters;
    casters.reserve(selection.casters.size());
    for (const ShadowCaster& chosen : selection.casters) {
        const DrawItem& chosenMesh = *meshes[chosen.index];
        const glm::mat4& model = chosenMesh.constants.model;
        const Geometry* mesh = chosen.fullDetail ? chosenMesh.geometry : chosenMesh.shadowMesh;
        std::vector<Aabb> chunkBounds;
        chunkBounds.reserve(mesh->getChunks().size());
        for (const MeshChunk& chunk : mesh->getChunks()) {
            chunkBounds.push_back(transformBounds(chunk.bounds, model));
        }
        casters.push_back({mesh, model, bounds[chosen.index], std::move(chunkBounds)});
    }

    // Each face is cleared whole, but only the part the lighting pass can look up is drawn into.
    // Clearing only that part, or skipping a face without one, would leave stale depth where lookups
    // still land: surfaces within arm's reach of the torch are left out of the areas on purpose, and
    // the lighting pass offsets its lookups along the normal; cleared depth reads as lit there.
    std::array<ShadowFaceArea, 6> areas{};
    if (camera) {
        areas = shadowFaceAreas(*camera, lightPosition, selection.receivers);
    } else {
        areas.fill(ShadowFaceArea{.min = glm::vec2(-1.0f), .max = glm::vec2(1.0f)});
    }
    ShadowPushConstants constants;
    constants.lightProjection = makeLightProjection();
    constants.lightPosition = glm::vec4(lightPosition, 1.0f);
    const std::array<glm::mat4, 6> faceViews = makeCubeFaceViews(lightPosition);
    for (std::size_t face = 0; face < faceViews.size(); ++face) {
        constants.faceView = faceViews[face];
        drawFace(commandBuffer, face, casters, areas[face], constants);
    }
    mCube->require(commandBuffer, kSampled);
}

void ShadowPass::drawFace(vk::CommandBuffer commandBuffer, std::size_t face, std::span<const Caster> casters,
                          const ShadowFaceArea& area, ShadowPushConstants& constants) const {
    const vk::RenderingAttachmentInfo depth = depthAttachment(*mFaceViews[face]);
    commandBuffer.beginRendering(renderingInfo({mFaceSize, mFaceSize}, {}, &depth));
    // Two texels more on each side cover the lighting pass's filtered lookups at the edge.
    const glm::ivec4 texels = areaTexels(area, static_cast<int>(mFaceSize), 2);
    if (texels.z > 0 && texels.w > 0) {
        commandBuffer.setScissor(0, vk::Rect2D{.offset = {texels.x, texels.y},
                                               .extent = {static_cast<std::uint32_t>(texels.z),
                                                          static_cast<std::uint32_t>(texels.w)}});
        const FrustumPlanes planes =
            frustumPlanes(cropToArea(area) * constants.lightProjection * constants.faceView);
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
            mPipeline->pushConstants(&constants, commandBuffer, 0);
            if (caster.chunkBounds.empty()) {
                caster.geometry->draw(commandBuffer);
            } else {
                caster.geometry->drawRanges(commandBuffer, ranges);
            }
        }
    }
    commandBuffer.endRendering();
}

} // namespace mirefell
