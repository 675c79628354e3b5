/*
 * Computes a small, blurred occlusion image from the G-buffer in a chain of four full-screen
 * draws, each later one reading what the one before it wrote: mDepth, then mRaw, mAcross and
 * mBlurred. The constructor makes the descriptors and the pipelines built on them, resize() makes
 * the images and points the descriptors at them, and record() draws the chain. resize() has to
 * come before the first record(), because the images are null until then. Pipelines and images
 * take their formats from the same constants, so the two sides stay matched.
 */
#include "render/OcclusionPass.hpp"

#include "render/FullscreenVertex.hpp"
#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"
#include "render/SsaoKernel.hpp"

#include "rhi/PipelineBuilder.hpp"
#include "rhi/Unwrap.hpp"
#include "rhi/Viewport.hpp"

#include <span>

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

namespace {

// Occlusion is one number per pixel, and eight bits hold it as finely as the eye sees it.
constexpr vk::Format kBlurredFormat = vk::Format::eR8Unorm;
// The occlusion step reads its surfaces' view distances at its own resolution (see ssaoDepth.frag).
constexpr vk::Format kDepthFormat = vk::Format::eR32Sfloat;
// The raw occlusion carries its surface's view distance beside it, so the blur compares depths
// without fetching the full-resolution depth buffer and undoing its projection for every tap.
constexpr vk::Format kRawFormat = vk::Format::eR16G16Sfloat;

} // namespace

OcclusionPass::OcclusionPass(std::shared_ptr<VulkanContext> context,
                             std::shared_ptr<Descriptor> gbufferDescriptor,
                             std::shared_ptr<Descriptor> sceneDescriptor)
    : mContext(std::move(context)),
      mOcclusionTimer(mContext->getGpuTimer()->registerPass("ssao", {200, 170, 60})),
      mBlurTimer(mContext->getGpuTimer()->registerPass("blur", {150, 120, 40})) {
    mTargetSampler = createOwnedSampler(
        *mContext, {.addressMode = vk::SamplerAddressMode::eClampToEdge, .anisotropy = true});
    // These descriptors hold no images yet; the pipelines are built from their layouts, and
    // resize() writes the images in.
    mDepthDescriptor = createTextureDescriptor(*mContext, "SSAODepthDescriptor");
    mRawDescriptor = createTextureDescriptor(*mContext, "SSAODescriptor");
    mAcrossDescriptor = createTextureDescriptor(*mContext, "SSAOBlurAcrossDescriptor");
    mBlurredDescriptor = createTextureDescriptor(*mContext, "SSAOBlurDescriptor");
    // Has to precede createPipelines(), which hands mKernelDescriptor to the builder; the other
    // way round that pointer would still be null.
    createKernel();
    createPipelines(gbufferDescriptor, sceneDescriptor);
}

// Fills one descriptor with the sample kernel as a uniform buffer at binding 0 and the noise
// texture at binding 1. Neither depends on the render size, so this runs once and resize() leaves
// both alone.
void OcclusionPass::createKernel() {
    const vk::Device device = mContext->getDevice()->getHandle();
    const SsaoKernel kernel = makeSsaoKernel();
    mNoiseSampler = createOwnedSampler(
        *mContext, {.filter = vk::Filter::eNearest, .mipmapMode = vk::SamplerMipmapMode::eNearest});
    mKernelDescriptor =
        createDescriptor(*mContext,
                         {vk::DescriptorSetLayoutBinding{.binding = 0,
                                                         .descriptorType = vk::DescriptorType::eUniformBuffer,
                                                         .descriptorCount = 1,
                                                         .stageFlags = vk::ShaderStageFlagBits::eFragment},
                          samplerBinding(1, vk::ShaderStageFlagBits::eFragment)},
                         "SSAOSamplesDescriptor");
    // sizeof(kernel.samples) gives the allocation, the upload and the descriptor range, so the
    // three change together.
    mKernel = unwrapOrThrow(Buffer::create({
        .size = sizeof(kernel.samples),
        .usage = vk::BufferUsageFlagBits::eUniformBuffer,
        .hostVisible = true,
        .name = "SSAOSamplesBuffer",
        .device = mContext->getDevice(),
    }));
    mKernel->setData(kernel.samples.data(), sizeof(kernel.samples), 0);
    writeUniformDescriptor(device, mKernelDescriptor->getSet(0), 0, mKernel->getHandle(),
                           sizeof(kernel.samples));
    // 4 x 4 pixels of four 32-bit floats make 16 * 16 = 256 bytes, which kernel.noise has to
    // supply.
    mNoise =
        unwrapOrThrow(Image::createFromPixels(*mContext, std::as_bytes(std::span(kernel.noise)), 4, 4,
                                              vk::Format::eR32G32B32A32Sfloat, "SSAONoiseTexture", false));
    writeImageDescriptor(device, mKernelDescriptor->getSet(0), 1, mNoise->getView(), *mNoiseSampler,
                         vk::ImageLayout::eShaderReadOnlyOptimal);
}

void OcclusionPass::createPipelines(const std::shared_ptr<Descriptor>& gbufferDescriptor,
                                    const std::shared_ptr<Descriptor>& sceneDescriptor) {
    // The G-buffer pixels an occlusion texel spans (occlusionDivisor), for the two steps that read it.
    const vk::PushConstantRange divisorRange{
        .stageFlags = vk::ShaderStageFlagBits::eFragment, .offset = 0, .size = sizeof(std::int32_t)};
    {
        PipelineBuilder builder;
        builder.setName("SSAODepthPipeline");
        builder.addShader({"assets/shaders/ssao.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/ssaoDepth.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<FullscreenVertex>(0);
        builder.addPushConstantRange(divisorRange);
        builder.addDescriptor(0, gbufferDescriptor);
        builder.addDescriptor(1, sceneDescriptor);
        // Has to equal the format resize() gives mDepth, as dynamic rendering requires pipeline
        // and attachment to match.
        builder.addColorAttachment(kDepthFormat, opaqueAttachment());
        builder.configure(fullscreenPass);
        mDepthPipeline = builder.build(mContext->getDevice());
    }
    {
        PipelineBuilder builder;
        builder.setName("SSAOPipeline");
        builder.addShader({"assets/shaders/ssao.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/ssao.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<FullscreenVertex>(0);
        builder.addPushConstantRange(divisorRange);
        // The set numbers differ from the depth step's: the scene moves from set 1 to set 2 to
        // make room for the kernel, and set 3 is the depth step's output.
        builder.addDescriptor(0, gbufferDescriptor);
        builder.addDescriptor(1, mKernelDescriptor);
        builder.addDescriptor(2, sceneDescriptor);
        builder.addDescriptor(3, mDepthDescriptor);
        builder.addColorAttachment(kRawFormat, opaqueAttachment());
        builder.configure(fullscreenPass);
        mOcclusionPipeline = builder.build(mContext->getDevice());
    }
    mBlurAcrossPipeline = buildBlurPipeline("SSAOBlurAcrossPipeline", vk::False);
    mBlurDownPipeline = buildBlurPipeline("SSAOBlurPipeline", vk::True);
}

// `down` chooses the direction, the input and the output format together. With vk::False the step
// reads mRaw and writes two channels, which leaves room for the view distance the second step
// compares; with vk::True it reads mAcross and writes the single final channel.
std::shared_ptr<Pipeline> OcclusionPass::buildBlurPipeline(const char* name, vk::Bool32 down) const {
    // The blur's two steps: across, from the raw occlusion into a target of the same format, then
    // down into the final one (specialisation constant 0).
    const BoolSpecialization specialization(down);
    PipelineBuilder builder;
    builder.setName(name);
    builder.addShader({"assets/shaders/ssaoBlur.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    // The shader entry holds a pointer to specialization.info, so that local has to live until
    // build() has read it.
    builder.addShader({.filePath = "assets/shaders/ssaoBlur.frag.glsl",
                       .stage = vk::ShaderStageFlagBits::eFragment,
                       .specialization = &specialization.info});
    builder.setVertexLayout<FullscreenVertex>(0);
    builder.addDescriptor(0, down ? mAcrossDescriptor : mRawDescriptor);
    builder.addColorAttachment(down ? kBlurredFormat : kRawFormat, opaqueAttachment());
    builder.configure(fullscreenPass);
    return builder.build(mContext->getDevice());
}

// Replaces the four images at one common size but rewrites the existing descriptors, so the
// pipelines and holders of getDescriptor() keep the same objects.
void OcclusionPass::resize(vk::Extent2D renderExtent) {
    const vk::Device device = mContext->getDevice()->getHandle();
    // Occlusion varies slowly over the screen: a half or less of each side (see occlusionDivisor).
    const vk::Extent2D extent = occlusionExtent(renderExtent);
    // Comes from the same render extent as the image size, so the divisor the shaders receive fits
    // the targets. At 2, one occlusion texel stands for 2 x 2 = 4 G-buffer pixels.
    mDivisor = static_cast<std::int32_t>(occlusionDivisor(renderExtent.height));
    const vk::ImageUsageFlags usage =
        vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eSampled;
    const auto target = [&](vk::Format format, const char* name, const Descriptor& descriptor) {
        auto image = createTarget(*mContext, extent, format, usage, name);
        // The layout named here is the one recordStep() leaves the image in through kSampled; the
        // two have to agree when a shader samples it.
        writeImageDescriptor(device, descriptor.getSet(0), 0, image->getView(), *mTargetSampler,
                             vk::ImageLayout::eShaderReadOnlyOptimal);
        return image;
    };
    mDepth = target(kDepthFormat, "SSAODepthTexture", *mDepthDescriptor);
    mRaw = target(kRawFormat, "SSAOTexture", *mRawDescriptor);
    mAcross = target(kRawFormat, "SSAOBlurAcrossTexture", *mAcrossDescriptor);
    mBlurred = target(kBlurredFormat, "SSAOBlurTexture", *mBlurredDescriptor);
}

// Moves the inputs and targets in one batch, then draws the steps in the order their data needs.
// The targets can be discarded because each is cleared and redrawn before the next step samples
// it; the G-buffer images keep their contents.
void OcclusionPass::record(const FrameInfo& frame, GBufferTargets& gbuffer, const FullscreenQuad& quad) {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    GpuTimer* timer = mContext->getGpuTimer();
    // The steps read the G-buffer's surfaces and depth; every target of their own is drawn whole.
    requireImages(commandBuffer, {{*gbuffer.colors[0], kSampled},
                                  {*gbuffer.colors[1], kSampled},
                                  {*gbuffer.depth, kDepthRead},
                                  {*mDepth, kColorWrite, ImageContents::Discard},
                                  {*mRaw, kColorWrite, ImageContents::Discard},
                                  {*mAcross, kColorWrite, ImageContents::Discard},
                                  {*mBlurred, kColorWrite, ImageContents::Discard}});
    // One viewport serves all four steps, as resize() gives the targets the same extent.
    setFullViewport(commandBuffer, mRaw->getExtent());
    {
        const GpuTimer::Scope timed(timer, commandBuffer, mOcclusionTimer);
        recordStep(frame, *mDepth, *mDepthPipeline, quad, &mDivisor);
        recordStep(frame, *mRaw, *mOcclusionPipeline, quad, &mDivisor);
    }
    {
        const GpuTimer::Scope timed(timer, commandBuffer, mBlurTimer);
        recordStep(frame, *mAcross, *mBlurAcrossPipeline, quad);
        recordStep(frame, *mBlurred, *mBlurDownPipeline, quad);
    }
}

// Expects the target as a colour attachment, which record() has arranged, and leaves it sampled.
// The closing barrier makes later fragment shaders wait for the colour writes, and it has to stay
// after endRendering() because it changes the layout.
void OcclusionPass::recordStep(const FrameInfo& frame, Image& target, const Pipeline& pipeline,
                               const FullscreenQuad& quad, const void* pushConstants) const {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const vk::RenderingAttachmentInfo color = colorAttachment(target.getView(), {0.0f, 0.0f, 0.0f, 1.0f});
    commandBuffer.beginRendering(renderingInfo(target.getExtent(), color));
    pipeline.bind(frame, commandBuffer);
    // The blur pipelines declare no push constant range, so their steps pass nothing.
    if (pushConstants != nullptr) {
        pipeline.pushConstants(pushConstants, commandBuffer, 0);
    }
    quad.draw(commandBuffer);
    commandBuffer.endRendering();
    // The next step reads what this one wrote.
    target.require(commandBuffer, kSampled);
}

} // namespace mirefell
