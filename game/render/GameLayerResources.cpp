// GameLayer, rendering side: everything the layer creates on the GPU, in construction order.
#include "GameLayer.hpp"
#include "session/GameSession.hpp"

#include "render/FullscreenVertex.hpp"
#include "render/RenderHelpers.hpp"
#include "render/ShadowMath.hpp"
#include "render/SsaoKernel.hpp"
#include "rhi/Unwrap.hpp"

#include "app/Application.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/PipelineBuilder.hpp"
#include "rhi/Sampler.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Cube.hpp"
#include "scene/Geometry.hpp"
#include "scene/ObjectPushConstants.hpp"
#include "scene/Scene.hpp"
#include "scene/Vertex.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <span>

using namespace vesk;
using namespace vesk::rhi;

namespace {

// Surface (normal and specular parameters) and albedo, laid out in gbuffer.frag. Positions are
// rebuilt from depth rather than stored. Both targets are RGBA8: the software rasteriser writes
// 8-bit components on a fast path, while packing ten-bit normals cost an eighth of the G-buffer pass
// at 1280 x 720 and half floats more still.
constexpr vk::Format kGBufferFormats[2] = {vk::Format::eR8G8B8A8Unorm, vk::Format::eR8G8B8A8Unorm};
// The G-buffer depth, the shadow map and the pipelines that draw into them share this format,
// because Vulkan requires a pipeline's depth format to match its attachment.
constexpr vk::Format kDepthFormat = vk::Format::eD32Sfloat;
// Occlusion is one number per pixel, and eight bits hold it as finely as the eye sees it.
constexpr vk::Format kSsaoFormat = vk::Format::eR8Unorm;
// The occlusion pass reads its surfaces' view distances at its own resolution (see ssaoDepth.frag).
constexpr vk::Format kSsaoDepthFormat = vk::Format::eR32Sfloat;
// The raw occlusion carries its surface's view distance beside it, so the blur compares depths
// without fetching the full-resolution depth buffer and undoing its projection for every tap.
constexpr vk::Format kSsaoRawFormat = vk::Format::eR16G16Sfloat;

vk::DescriptorSetLayoutBinding samplerBinding(std::uint32_t binding, vk::ShaderStageFlags stages) {
    return {.binding = binding,
            .descriptorType = vk::DescriptorType::eCombinedImageSampler,
            .descriptorCount = 1,
            .stageFlags = stages};
}

// Each descriptor holds one set, rewritten in place when its image is replaced, so callers use
// getSet(0). A failed creation throws, and the result needs no check.
std::shared_ptr<Descriptor> createDescriptor(const std::shared_ptr<VulkanContext>& context,
                                             std::vector<vk::DescriptorSetLayoutBinding> bindings,
                                             std::string_view name) {
    return unwrapOrThrow(Descriptor::create({
        .bindings = std::move(bindings),
        .setCount = 1,
        .name = name,
        .device = context->getDevice(),
    }));
}

// The defaults give a plain 2D image. Layers and view type have to be changed together, as the
// shadow map does with six layers and an array view, since a 2D view shows only one layer.
std::shared_ptr<Image> createTarget(const std::shared_ptr<VulkanContext>& context, vk::Extent2D extent,
                                    vk::Format format, vk::ImageUsageFlags usage, std::string_view name,
                                    std::uint32_t layers = 1,
                                    vk::ImageViewType viewType = vk::ImageViewType::e2D) {
    return unwrapOrThrow(Image::create({
        .width = extent.width,
        .height = extent.height,
        .usage = usage,
        .format = format,
        .arrayLayers = layers,
        .mipmapped = false,
        .samples = vk::SampleCountFlagBits::e1,
        .name = name,
        .device = context->getDevice(),
        .viewType = viewType,
    }));
}

vk::PipelineColorBlendAttachmentState opaqueAttachment() {
    return {.blendEnable = vk::False,
            .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                              vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA};
}

// Specialisation constant 0 as one 32-bit boolean, which switches a shader's variant (the G-buffer's
// cut-outs, the blur's direction). The info points into the object, which therefore stays in place.
struct BoolSpecialization {
    explicit BoolSpecialization(vk::Bool32 on) : value(on) {}
    // A copy's info would still point at the original's value and entry, and dangle once that
    // object is gone.
    BoolSpecialization(const BoolSpecialization&) = delete;
    BoolSpecialization& operator=(const BoolSpecialization&) = delete;

    vk::Bool32 value;
    // Vulkan takes a boolean specialisation constant as a four-byte VkBool32; a C++ bool, usually
    // one byte, would not fit the map entry.
    vk::SpecializationMapEntry entry{.constantID = 0, .offset = 0, .size = sizeof(vk::Bool32)};
    vk::SpecializationInfo info{
        .mapEntryCount = 1, .pMapEntries = &entry, .dataSize = sizeof(vk::Bool32), .pData = &value};
};

// Configuration callbacks of the pipeline table.
void defaultState(GraphicsPipelineState& /*state*/) {}

void shadowRasterization(GraphicsPipelineState& state) {
    // Culling front faces moves the stored depth to the far side of closed meshes, which keeps lit
    // faces from shadowing themselves.
    state.rasterization.cullMode = vk::CullModeFlagBits::eFront;
}

void fullscreenPass(GraphicsPipelineState& state) {
    // The default state has depth tests and depth writes off, which suits these passes: the
    // pipelines configured here set no depth format.
    state.depthStencil = vk::PipelineDepthStencilStateCreateInfo{};
    // The quad is wound clockwise on screen; without this it would be culled.
    state.rasterization.cullMode = vk::CullModeFlagBits::eNone;
}

} // namespace

// The order of these calls matters. The test texture needs the linear sampler;
// createSizeDependentTargets writes into descriptors made by createShadowMap and
// createTargetDescriptors; createBasicPipelines takes set layouts from those and from
// createSSAOSamplesAndNoise, so it follows them. The scene must not be null, because its
// descriptor is read there.
GameLayer::GameLayer(std::shared_ptr<VulkanContext> context, Scene* scene, GameSettings settings)
    : mSettings(settings), mContext(std::move(context)), mScene(scene) {
    mLinearSampler = createSampler(mContext->getDevice()->getHandle(),
                                   {.addressMode = vk::SamplerAddressMode::eClampToEdge, .anisotropy = true});
    createTestTexture();
    createShadowMap();
    createTargetDescriptors();
    createSizeDependentTargets(mContext->getSwapchain()->getExtent());
    createFullscreenQuad();
    createSSAOSamplesAndNoise();
    createBasicPipelines();

    auto cube = std::make_shared<Cube>();
    cube->init(mContext.get());
    mCubeGeometry = cube;
    mPointLight = PointLight{
        .color = {1.0f, 0.8f, 0.45f, 1.0f},
        .position = {0.0f, 0.0f, 0.0f, 1.0f},
        .constant = 1.0f,
        .linear = 0.14f,
        .quadratic = 0.07f,
        .padding = 0.0f,
    };
}

// The whole light goes to the scene again, so the fields set in the constructor travel with each
// move; w = 1 marks the position as a point.
void GameLayer::placeLight(const glm::vec3& position) {
    mLightPosition = position;
    mPointLight.position = glm::vec4(position, 1.0f);
    mScene->setPointLight(mPointLight);
}

// Only raw Vulkan handles are destroyed by hand; the images, buffers and pipelines are released
// with their members after this body. The GPU must have finished with these handles first. A face
// view that is still null is ignored by Vulkan.
GameLayer::~GameLayer() {
    const vk::Device device = mContext->getDevice()->getHandle();
    device.destroySampler(mLinearSampler);
    device.destroySampler(mShadowSampler);
    device.destroySampler(mNearestSampler);
    for (vk::ImageView view : mShadowMapFaceViews) {
        device.destroyImageView(view);
    }
    device.destroyDescriptorSetLayout(mMaterialSetLayout);
}

void GameLayer::createTestTexture() {
    mTestTexture =
        Image::create("assets/textures/example.png", "Test Texture", vk::Format::eR8G8B8A8Srgb, *mContext);
    mTestTextureDescriptor = createDescriptor(
        mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eFragment)}, "TestTextureDescriptor");
    writeImageDescriptor(mContext->getDevice()->getHandle(), mTestTextureDescriptor->getSet(0), 0,
                         mTestTexture->getView(), mLinearSampler, vk::ImageLayout::eShaderReadOnlyOptimal);
}

// Makes the parts of the shadow map that no resize changes. With the comparison sampler, a lookup
// midway between texels storing 0.4, 0.6, 0.6 and 0.7 at reference 0.5 passes three of four tests
// and returns about 0.75.
void GameLayer::createShadowMap() {
    const vk::Device device = mContext->getDevice()->getHandle();
    // Comparing in the sampler gives percentage-closer filtering of the 2 x 2 nearest texels in one
    // lookup: lit where the reference distance is at most the stored one.
    mShadowSampler = createSampler(device, {.filter = vk::Filter::eLinear,
                                            .mipmapMode = vk::SamplerMipmapMode::eNearest,
                                            .addressMode = vk::SamplerAddressMode::eClampToEdge,
                                            .compare = vk::CompareOp::eLessOrEqual});
    // The cube itself depends on the target's height: createSizeDependentTargets makes it.
    mShadowMapDescriptor = createDescriptor(mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eFragment)},
                                            "ShadowMapDescriptor");
}

// Replaces the shadow image, its face views and the descriptor's reference to it. The GPU must no
// longer be using the old ones, because the views are destroyed and the set is rewritten at once.
// The sampler and descriptor from createShadowMap must already exist.
void GameLayer::createShadowCube(std::uint32_t size) {
    const vk::Device device = mContext->getDevice()->getHandle();
    for (vk::ImageView& view : mShadowMapFaceViews) {
        // On the first call the handles are null and nothing is destroyed. Resetting each one
        // keeps the destructor from destroying it a second time if creating the new image throws.
        if (view) {
            device.destroyImageView(view);
            view = nullptr;
        }
    }
    // createSizeDependentTargets compares against this value to decide whether the cube can stay.
    mShadowMapSize = size;
    // Six faces, drawn one by one through their own views and read as one array (see phong.frag).
    mShadowMap =
        createTarget(mContext, {mShadowMapSize, mShadowMapSize}, kDepthFormat,
                     vk::ImageUsageFlagBits::eDepthStencilAttachment | vk::ImageUsageFlagBits::eSampled,
                     "ShadowMap", 6, vk::ImageViewType::e2DArray);
    // The view array has to match the six layers requested above. Face 3, for example, gets a view
    // starting at layer 3 with a count of 1, so drawing through it leaves the other five faces
    // untouched.
    for (std::uint32_t face = 0; face < mShadowMapFaceViews.size(); ++face) {
        mShadowMapFaceViews[face] = device.createImageView(vk::ImageViewCreateInfo{
            .image = mShadowMap->getHandle(),
            .viewType = vk::ImageViewType::e2D,
            .format = kDepthFormat,
            .subresourceRange = {.aspectMask = vk::ImageAspectFlagBits::eDepth,
                                 .baseMipLevel = 0,
                                 .levelCount = 1,
                                 .baseArrayLayer = face,
                                 .layerCount = 1},
        });
    }
    // After a rebuild the set still refers to the previous image's view, so it is pointed at the
    // new one, which spans the six layers for sampling.
    writeImageDescriptor(device, mShadowMapDescriptor->getSet(0), 0, mShadowMap->getView(), mShadowSampler,
                         vk::ImageLayout::eShaderReadOnlyOptimal);
}

// The descriptors are made once, without contents; createSizeDependentTargets fills them in and
// rewrites them on a resize. The pipelines built on their layouts therefore survive a change of
// window size.
void GameLayer::createTargetDescriptors() {
    std::vector<vk::DescriptorSetLayoutBinding> bindings;
    // Binding i shows mGBuffer[i], so reordering the targets means renumbering the bindings in the
    // shaders that read the set.
    for (std::uint32_t i = 0; i < mGBuffer.size(); ++i) {
        bindings.push_back(samplerBinding(i, vk::ShaderStageFlagBits::eAllGraphics));
    }
    mGBufferDescriptor = createDescriptor(mContext, std::move(bindings), "GBufferDescriptor");
    mSSAODepthDescriptor = createDescriptor(
        mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eAllGraphics)}, "SSAODepthDescriptor");
    mSSAODescriptor = createDescriptor(mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eAllGraphics)},
                                       "SSAODescriptor");
    mSSAOBlurAcrossDescriptor = createDescriptor(
        mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eAllGraphics)}, "SSAOBlurAcrossDescriptor");
    mSSAOBlurDescriptor = createDescriptor(
        mContext, {samplerBinding(0, vk::ShaderStageFlagBits::eAllGraphics)}, "SSAOBlurDescriptor");
}

// Assigning the members drops this layer's hold on the old images, and the sets are rewritten in
// place, so no submitted work may still use them. Each replaced image has to be followed by its
// descriptor write, or the set would keep the old view.
void GameLayer::createSizeDependentTargets(vk::Extent2D windowExtent) {
    const vk::Device device = mContext->getDevice()->getHandle();
    // Everything up to the lighting pass renders at the scaled size.
    const vk::Extent2D extent = scaledExtent(windowExtent, mSettings.renderScale);
    // kGBufferFormats has just two entries, so the depth target's index has to come after both
    // colour targets; otherwise the lookup would run past the table.
    for (std::uint32_t i = 0; i < mGBuffer.size(); ++i) {
        const bool depth = i == kGBufferDepth;
        mGBuffer[i] = createTarget(mContext, extent, depth ? kDepthFormat : kGBufferFormats[i],
                                   (depth ? vk::ImageUsageFlagBits::eDepthStencilAttachment
                                          : vk::ImageUsageFlagBits::eColorAttachment) |
                                       vk::ImageUsageFlagBits::eSampled,
                                   "GBuffer");
        // The layout written here has to be the one the image is in when sampled, so the frame's
        // transitions must make the same split between depth and colour.
        writeImageDescriptor(device, mGBufferDescriptor->getSet(0), i, mGBuffer[i]->getView(), mLinearSampler,
                             depth ? vk::ImageLayout::eDepthStencilReadOnlyOptimal
                                   : vk::ImageLayout::eShaderReadOnlyOptimal);
    }

    // Occlusion varies slowly over the screen: a half or less of each side (see occlusionDivisor).
    const vk::Extent2D ssaoExtent = occlusionExtent(extent);
    const vk::ImageUsageFlags usage =
        vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eSampled;
    mSSAODepthTexture = createTarget(mContext, ssaoExtent, kSsaoDepthFormat, usage, "SSAODepthTexture");
    writeImageDescriptor(device, mSSAODepthDescriptor->getSet(0), 0, mSSAODepthTexture->getView(),
                         mLinearSampler, vk::ImageLayout::eShaderReadOnlyOptimal);
    mSSAOTexture = createTarget(mContext, ssaoExtent, kSsaoRawFormat, usage, "SSAOTexture");
    writeImageDescriptor(device, mSSAODescriptor->getSet(0), 0, mSSAOTexture->getView(), mLinearSampler,
                         vk::ImageLayout::eShaderReadOnlyOptimal);
    // The across pass cannot sample the texture it writes, so it needs a target of its own. It
    // keeps the two-channel format because the second blur pass still compares distances.
    mSSAOBlurAcrossTexture =
        createTarget(mContext, ssaoExtent, kSsaoRawFormat, usage, "SSAOBlurAcrossTexture");
    writeImageDescriptor(device, mSSAOBlurAcrossDescriptor->getSet(0), 0, mSSAOBlurAcrossTexture->getView(),
                         mLinearSampler, vk::ImageLayout::eShaderReadOnlyOptimal);
    mSSAOBlurTexture = createTarget(mContext, ssaoExtent, kSsaoFormat, usage, "SSAOBlurTexture");
    writeImageDescriptor(device, mSSAOBlurDescriptor->getSet(0), 0, mSSAOBlurTexture->getView(),
                         mLinearSampler, vk::ImageLayout::eShaderReadOnlyOptimal);

    // The first call makes the cube; a resize across the face-size line replaces it. The shadow pass
    // discards its contents every frame, so a new cube needs nothing more.
    if (shadowFaceSize(extent.height) != mShadowMapSize) {
        createShadowCube(shadowFaceSize(extent.height));
    }

    // Cleared first so that a return to full scale lets go of the old image: null means the render
    // size equals the window's.
    mSceneColor = nullptr;
    if (extent != windowExtent) {
        spdlog::info("Render scale {}: the 3D passes render at {} x {} for a {} x {} window",
                     mSettings.renderScale, extent.width, extent.height, windowExtent.width,
                     windowExtent.height);
        // It takes the swapchain's format because the Phong and basic pipelines are built for that
        // colour format and can then draw into either image. The transfer-source usage lets it be
        // copied or blitted from.
        mSceneColor = createTarget(
            mContext, extent, mContext->getSwapchain()->getFormat(),
            vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eTransferSrc, "SceneColor");
    }

    mTargetExtent = windowExtent;
    mRenderExtent = extent;
    // New images have undefined contents: the passes must transition them from undefined.
    mFirstFrame = true;
}

void GameLayer::createFullscreenQuad() {
    // sizeof counts the vertex bytes only because kFullscreenQuad is an array with its elements in
    // place; for a std::vector it would give the size of the vector object.
    mFullscreenQuadBuffer = unwrapOrThrow(Buffer::create({
        .size = sizeof(kFullscreenQuad),
        .usage = vk::BufferUsageFlagBits::eVertexBuffer,
        .hostVisible = true,
        .name = "FullscreenQuadBuffer",
        .device = mContext->getDevice(),
    }));
    mFullscreenQuadBuffer->setData(kFullscreenQuad.data(), sizeof(kFullscreenQuad), 0);
}

void GameLayer::createSSAOSamplesAndNoise() {
    const vk::Device device = mContext->getDevice()->getHandle();
    const SsaoKernel kernel = makeSsaoKernel();
    // Nearest filtering returns each noise texel as stored; a linear filter would average
    // neighbouring vectors.
    mNearestSampler = createSampler(
        device, {.filter = vk::Filter::eNearest, .mipmapMode = vk::SamplerMipmapMode::eNearest});

    mSSAOSamplesDescriptor =
        createDescriptor(mContext,
                         {vk::DescriptorSetLayoutBinding{.binding = 0,
                                                         .descriptorType = vk::DescriptorType::eUniformBuffer,
                                                         .descriptorCount = 1,
                                                         .stageFlags = vk::ShaderStageFlagBits::eFragment},
                          samplerBinding(1, vk::ShaderStageFlagBits::eFragment)},
                         "SSAOSamplesDescriptor");
    mSSAOSamplesBuffer = unwrapOrThrow(Buffer::create({
        .size = sizeof(kernel.samples),
        .usage = vk::BufferUsageFlagBits::eUniformBuffer,
        .hostVisible = true,
        .name = "SSAOSamplesBuffer",
        .device = mContext->getDevice(),
    }));
    mSSAOSamplesBuffer->setData(kernel.samples.data(), sizeof(kernel.samples), 0);
    writeUniformDescriptor(device, mSSAOSamplesDescriptor->getSet(0), 0, mSSAOSamplesBuffer->getHandle(),
                           sizeof(kernel.samples));

    // The size and format fix how many bytes are needed: 4 x 4 texels of four 32-bit floats make
    // 16 x 16 = 256 bytes, which kernel.noise has to supply.
    mSSAONoiseTexture =
        unwrapOrThrow(Image::createFromPixels(*mContext, std::as_bytes(std::span(kernel.noise)), 4, 4,
                                              vk::Format::eR32G32B32A32Sfloat, "SSAONoiseTexture", false));
    writeImageDescriptor(device, mSSAOSamplesDescriptor->getSet(0), 1, mSSAONoiseTexture->getView(),
                         mNearestSampler, vk::ImageLayout::eShaderReadOnlyOptimal);
}

// In each pipeline the set numbers must agree with the shaders, the attachment formats with the
// images drawn into, and the vertex layout with the buffer bound. Changing one side alone breaks
// the draw.
void GameLayer::createBasicPipelines() {
    const vk::ShaderStageFlags objectStages =
        vk::ShaderStageFlagBits::eVertex | vk::ShaderStageFlagBits::eFragment;
    const auto& sceneDescriptor = mScene->getSceneDescriptor();
    const vk::Format swapchainFormat = mContext->getSwapchain()->getFormat();

    {
        PipelineBuilder builder;
        builder.setName("BasicPipeline");
        builder.addShader({"assets/shaders/basic.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/basic.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<Vertex>(0);
        builder.addDescriptor(0, sceneDescriptor);
        builder.addDescriptor(1, mTestTextureDescriptor);
        // One range covers both stages, so a push has to name vertex and fragment together: Vulkan
        // requires each stage of an overlapped range to be given.
        builder.addPushConstantRange(
            {.stageFlags = objectStages, .offset = 0, .size = sizeof(ObjectPushConstants)});
        builder.addColorAttachment(swapchainFormat, opaqueAttachment());
        builder.setDepthFormat(kDepthFormat);
        builder.configure(defaultState);
        mBasicPipeline = builder.build(mContext->getDevice());
    }
    {
        // No colour attachment is added, so the pass writes depth alone. It needs no descriptor
        // sets either: vertices and push constants carry what the shaders get from outside.
        PipelineBuilder builder;
        builder.setName("ShadowMapPipeline");
        builder.addShader({"assets/shaders/shadowMap.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/shadowMap.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<Vertex>(0);
        // The device's maxPushConstantsSize has to be at least 208. The number is written by hand,
        // so it must be kept in step with the shaders' push constant block and the data pushed.
        builder.addPushConstantRange({.stageFlags = objectStages, .offset = 0, .size = 208});
        builder.setDepthFormat(kDepthFormat);
        builder.configure(shadowRasterization);
        mShadowMapPipeline = builder.build(mContext->getDevice());
    }

    const std::array<vk::DescriptorSetLayoutBinding, 2> materialBindings{
        samplerBinding(0, vk::ShaderStageFlagBits::eFragment),
        samplerBinding(1, vk::ShaderStageFlagBits::eFragment)};
    // Only a layout is made; no set is allocated here. Whatever is bound as set 0 of the G-buffer
    // pipelines needs a compatible layout. The raw handle is destroyed in the destructor.
    mMaterialSetLayout = mContext->getDevice()->getHandle().createDescriptorSetLayout(
        vk::DescriptorSetLayoutCreateInfo{.bindingCount = static_cast<std::uint32_t>(materialBindings.size()),
                                          .pBindings = materialBindings.data()});

    // The G-buffer shader discards cut-out texels only where its specialisation constant 0 says so:
    // opaque surfaces draw without discard, which keeps early depth testing.
    const auto buildGBufferPipeline = [&](const char* name, vk::Bool32 cutout) {
        // This object has to live until build returns, since the builder is given only a pointer
        // to its info.
        const BoolSpecialization specialization(cutout);
        PipelineBuilder builder;
        builder.setName(name);
        builder.addShader({"assets/shaders/gbuffer.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({.filePath = "assets/shaders/gbuffer.frag.glsl",
                           .stage = vk::ShaderStageFlagBits::eFragment,
                           .specialization = &specialization.info});
        builder.setVertexLayout<Vertex>(0);
        // Materials take set 0 and the scene set 1 here, while mBasicPipeline has the scene at set
        // 0, so switching between them means binding the scene again.
        builder.addDescriptorSetLayout(mMaterialSetLayout);
        builder.addDescriptor(1, sceneDescriptor);
        builder.addPushConstantRange(
            {.stageFlags = objectStages, .offset = 0, .size = sizeof(ObjectPushConstants)});
        // Attachments are appended in table order, so fragment output location i lands in
        // mGBuffer[i].
        for (vk::Format format : kGBufferFormats) {
            builder.addColorAttachment(format, opaqueAttachment());
        }
        builder.setDepthFormat(kDepthFormat);
        builder.configure(defaultState);
        return std::shared_ptr<Pipeline>(builder.build(mContext->getDevice()));
    };
    mGBufferPipeline = buildGBufferPipeline("mGBufferPipeline", vk::False);
    // The variant hangs on the main pipeline instead of a member of its own. Both come from the
    // same lambda with identical set layouts and push range, so bound sets and pushed constants
    // stay valid when switching between them.
    mGBufferPipeline->setCutoutVariant(buildGBufferPipeline("GBufferCutoutPipeline", vk::True));
    // The G-buffer pixels an occlusion texel spans (occlusionDivisor), for the two passes that read it.
    const vk::PushConstantRange occlusionDivisorRange{
        .stageFlags = vk::ShaderStageFlagBits::eFragment, .offset = 0, .size = sizeof(std::int32_t)};
    {
        PipelineBuilder builder;
        builder.setName("SSAODepthPipeline");
        builder.addShader({"assets/shaders/ssao.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/ssaoDepth.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<FullscreenVertex>(0);
        // With a divisor of 2 an occlusion texel spans 2 x 2 = 4 G-buffer pixels. The value is
        // pushed when drawing, so a change of divisor needs no new pipeline.
        builder.addPushConstantRange(occlusionDivisorRange);
        builder.addDescriptor(0, mGBufferDescriptor);
        builder.addDescriptor(1, sceneDescriptor);
        builder.addColorAttachment(kSsaoDepthFormat, opaqueAttachment());
        builder.configure(fullscreenPass);
        mSSAODepthPipeline = builder.build(mContext->getDevice());
    }
    {
        PipelineBuilder builder;
        builder.setName("SSAOPipeline");
        builder.addShader({"assets/shaders/ssao.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/ssao.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<FullscreenVertex>(0);
        builder.addPushConstantRange(occlusionDivisorRange);
        builder.addDescriptor(0, mGBufferDescriptor);
        builder.addDescriptor(1, mSSAOSamplesDescriptor);
        builder.addDescriptor(2, sceneDescriptor);
        // Set 3 is what SSAODepthPipeline draws, so that pass has to finish, and its image be made
        // readable, before this one samples it.
        builder.addDescriptor(3, mSSAODepthDescriptor);
        builder.addColorAttachment(kSsaoRawFormat, opaqueAttachment());
        builder.configure(fullscreenPass);
        mSSAOPipeline = builder.build(mContext->getDevice());
    }
    // The blur's two passes: across, from the raw occlusion into a target of the same format, then
    // down into the final one (specialisation constant 0).
    const auto buildBlurPipeline = [&](const char* name, vk::Bool32 down) {
        const BoolSpecialization specialization(down);
        PipelineBuilder builder;
        builder.setName(name);
        builder.addShader({"assets/shaders/ssaoBlur.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({.filePath = "assets/shaders/ssaoBlur.frag.glsl",
                           .stage = vk::ShaderStageFlagBits::eFragment,
                           .specialization = &specialization.info});
        builder.setVertexLayout<FullscreenVertex>(0);
        // The source and the output format have to switch together with the shader constant:
        // across reads the raw occlusion and writes two channels, down reads the across result and
        // writes one.
        builder.addDescriptor(0, down ? mSSAOBlurAcrossDescriptor : mSSAODescriptor);
        builder.addColorAttachment(down ? kSsaoFormat : kSsaoRawFormat, opaqueAttachment());
        builder.configure(fullscreenPass);
        return builder.build(mContext->getDevice());
    };
    // In a frame the across pass has to run before the down pass, which samples its result.
    mSSAOBlurAcrossPipeline = buildBlurPipeline("SSAOBlurAcrossPipeline", vk::False);
    mSSAOBlurPipeline = buildBlurPipeline("SSAOBlurPipeline", vk::True);
    {
        PipelineBuilder builder;
        builder.setName("Phong");
        builder.addShader({"assets/shaders/phong.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/phong.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<FullscreenVertex>(0);
        // Lighting consumes what the earlier passes drew: the G-buffer, the shadow map and the
        // fully blurred occlusion. Those passes have to come first, with their images in the
        // layouts their descriptors name.
        builder.addDescriptor(0, mGBufferDescriptor);
        builder.addDescriptor(1, sceneDescriptor);
        builder.addDescriptor(2, mShadowMapDescriptor);
        builder.addDescriptor(3, mSSAOBlurDescriptor);
        builder.addColorAttachment(swapchainFormat, opaqueAttachment());
        builder.configure(fullscreenPass);
        mPhongPipeline = builder.build(mContext->getDevice());
    }
}
