/*
 * Draws the live sparks as additively blended quads over the scene colour. The constructor makes
 * one uniform buffer and descriptor set for each frame slot, and a pipeline they share. For each
 * frame, record copies the sparks into the current slot's buffer and draws six vertices a spark
 * without binding a vertex buffer. Separate slots let the CPU fill one buffer while the GPU may
 * still read another.
 */
#include "render/SparksPass.hpp"

#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"
#include "rhi/Unwrap.hpp"

#include "rhi/PipelineBuilder.hpp"
#include "rhi/Viewport.hpp"

#include <algorithm>
#include <array>

using namespace vesk;
using namespace vesk::rhi;

namespace mirefell {

namespace {

// The uniform block of sparks.vert: positions with their glow, then velocities.
struct SparkData {
    // Arrays of vec4 have a 16-byte stride in std140 just as they do here, so the struct can be
    // copied whole: 2 x 64 x 16 = 2048 bytes. The glow travels in w.
    std::array<glm::vec4, kMaxSparks> positionGlow;
    std::array<glm::vec4, kMaxSparks> velocity;
};

// Light adds to light: the order sparks are drawn in does not matter, and no sorting is needed.
vk::PipelineColorBlendAttachmentState additive() {
    // Colour becomes source plus destination, while the alpha factors zero and one leave the
    // target's alpha as it was.
    return {.blendEnable = vk::True,
            .srcColorBlendFactor = vk::BlendFactor::eOne,
            .dstColorBlendFactor = vk::BlendFactor::eOne,
            .colorBlendOp = vk::BlendOp::eAdd,
            .srcAlphaBlendFactor = vk::BlendFactor::eZero,
            .dstAlphaBlendFactor = vk::BlendFactor::eOne,
            .alphaBlendOp = vk::BlendOp::eAdd,
            .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                              vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA};
}

// The depth test is the fragment shader's, against the G-buffer's depth, so the pass needs no depth
// attachment of the window's size; the quads face the camera, so no culling either.
void sparkQuads(GraphicsPipelineState& state) {
    state.depthStencil.depthTestEnable = vk::False;
    state.depthStencil.depthWriteEnable = vk::False;
    state.rasterization.cullMode = vk::CullModeFlagBits::eNone;
}

} // namespace

SparksPass::SparksPass(std::shared_ptr<VulkanContext> context, std::shared_ptr<Descriptor> sceneDescriptor,
                       std::shared_ptr<Descriptor> gbufferDescriptor)
    : mContext(std::move(context)) {
    const std::uint32_t slots = mContext->getFrameCount();
    mDescriptor = unwrapOrThrow(Descriptor::create({
        .bindings = {{.binding = 0,
                      .descriptorType = vk::DescriptorType::eUniformBuffer,
                      .descriptorCount = 1,
                      .stageFlags = vk::ShaderStageFlagBits::eVertex}},
        .setCount = slots,
        .name = "SparksDescriptor",
        .device = mContext->getDevice(),
    }));
    const vk::Device device = mContext->getDevice()->getHandle();
    for (std::uint32_t slot = 0; slot < slots; ++slot) {
        mBuffers.push_back(unwrapOrThrow(Buffer::create({.size = sizeof(SparkData),
                                                         .usage = vk::BufferUsageFlagBits::eUniformBuffer,
                                                         .hostVisible = true,
                                                         .name = "Sparks",
                                                         .device = mContext->getDevice()})));
        // Each set is tied to its own slot's buffer once; later frames change the buffer's
        // contents and leave the descriptor alone.
        writeUniformDescriptor(device, mDescriptor->getSet(slot), 0, mBuffers.back()->getHandle(),
                               sizeof(SparkData));
    }

    PipelineBuilder builder;
    builder.setName("SparksPipeline");
    builder.addShader({"assets/shaders/sparks.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/sparks.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    // The set numbers do not follow the order of the constructor's parameters: G-buffer 0, scene
    // 1, sparks 2. They must agree with the sets the two shaders declare.
    builder.addDescriptor(0, std::move(gbufferDescriptor));
    builder.addDescriptor(1, std::move(sceneDescriptor));
    builder.addDescriptor(2, mDescriptor);
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eFragment, .offset = 0, .size = sizeof(glm::vec2)});
    // The pipeline is built for the swapchain's format, so the image passed to record has to have
    // that format too.
    builder.addColorAttachment(mContext->getSwapchain()->getFormat(), additive());
    builder.configure(sparkQuads);
    mPipeline = builder.build(mContext->getDevice());
}

void SparksPass::record(const FrameInfo& frame, std::span<const Spark> sparks, GBufferTargets& gbuffer,
                        Image& sceneColor) {
    if (sparks.empty()) {
        return;
    }
    // Both arrays hold kMaxSparks entries; a longer span is cut to its first 64 sparks so the loop
    // stays inside them.
    const std::size_t count = std::min(sparks.size(), kMaxSparks);
    SparkData data{};
    for (std::size_t i = 0; i < count; ++i) {
        data.positionGlow[i] = glm::vec4(sparks[i].position, sparkGlow(sparks[i]));
        data.velocity[i] = glm::vec4(sparks[i].velocity, 0.0f);
    }
    // This slot's last frame has finished (its fence was waited for), so its buffer is free.
    mBuffers[frame.frameIndex % mBuffers.size()]->setData(&data, sizeof(data), 0);

    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    // The fragment shader reads this depth, and Vulkan does not allow layout transitions inside
    // dynamic rendering, so the image is asked for before drawing begins.
    requireImages(commandBuffer, {{*gbuffer.depth, kDepthRead}});
    const vk::Extent2D extent = beginDrawingOver(commandBuffer, sceneColor);
    mPipeline->bind(frame, commandBuffer);
    const glm::vec2 size{static_cast<float>(extent.width), static_cast<float>(extent.height)};
    mPipeline->pushConstants(&size, commandBuffer, 0);
    // Two triangles a spark: 12 sparks make 72 vertices, and unused array entries are not drawn.
    commandBuffer.draw(static_cast<std::uint32_t>(count * 6), 1, 0, 0);
    commandBuffer.endRendering();
}

} // namespace mirefell
