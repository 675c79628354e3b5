/*
 * Tints the whole swapchain image according to how the player is faring. Each update passes the
 * health, the ended flag and the side of the latest blow to the vignette state. Each render reads
 * the resulting tint back and, if it has any strength, blends one triangle over the picture. A
 * blow therefore shows in a frame only when the update runs before the render.
 */
#include "render/VignetteLayer.hpp"

#include "flow/GameStatus.hpp"
#include "render/PassRecording.hpp"
#include "render/PassSetup.hpp"
#include "render/RenderHelpers.hpp"

#include "rhi/FrameInfo.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/PipelineBuilder.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/Viewport.hpp"
#include "rhi/VulkanContext.hpp"

#include <array>

using namespace vesk;
using namespace vesk::rhi;

namespace mirefell {

namespace {

// The fragment shader receives these bytes as they lie, so order and types must match its push
// constant block: the vec4 at offset 0, the floats at 16 and 20.
struct VignettePush {
    glm::vec4 tint;
    float aspect;
    float side;
};

// Over the lit picture: the tint's alpha says how much of it covers the frame.
vk::PipelineColorBlendAttachmentState blendOver() {
    // With an alpha of 0.25 a pixel ends up a quarter tint and three quarters old picture. The
    // alpha factors zero and one keep the target's own alpha unchanged.
    return {.blendEnable = vk::True,
            .srcColorBlendFactor = vk::BlendFactor::eSrcAlpha,
            .dstColorBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha,
            .colorBlendOp = vk::BlendOp::eAdd,
            .srcAlphaBlendFactor = vk::BlendFactor::eZero,
            .dstAlphaBlendFactor = vk::BlendFactor::eOne,
            .alphaBlendOp = vk::BlendOp::eAdd,
            .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                              vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA};
}

} // namespace

VignetteLayer::VignetteLayer(std::shared_ptr<VulkanContext> context, const GameStatus& status,
                             const GameEvents* events, std::function<std::optional<VignetteViewer>()> viewer)
    : mContext(std::move(context)), mStatus(status), mEvents(events), mViewer(std::move(viewer)) {
    PipelineBuilder builder;
    builder.setName("VignettePipeline");
    builder.addShader({"assets/shaders/vignette.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/vignette.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eFragment, .offset = 0, .size = sizeof(VignettePush)});
    // The format is read once, here: the pipeline can only draw into images of this format.
    builder.addColorAttachment(mContext->getSwapchain()->getFormat(), blendOver());
    builder.configure(fullscreenPass);
    mPipeline = builder.build(mContext->getDevice());
}

void VignetteLayer::onUpdate(float dt, const FrameInfo& /*frame*/) {
    mVignette.update(mStatus.playerHealth, mStatus.ended(), dt, lastBlowSide());
}

// Each PlayerHurt overwrites the side of the one before, so the last of several blows in the list
// decides.
float VignetteLayer::lastBlowSide() const {
    if (mEvents == nullptr || !mViewer) {
        return 0.0f;
    }
    float side = 0.0f;
    std::optional<VignetteViewer> viewer;
    for (const GameEvent& event : *mEvents) {
        if (const auto* hurt = std::get_if<PlayerHurt>(&event)) {
            // The viewer is fetched at the first hit and reused for the rest, so a list without
            // hits never calls the function.
            if (!viewer) {
                viewer = mViewer();
                if (!viewer) {
                    return 0.0f;
                }
            }
            side = blowSide(hurt->from, viewer->eye, viewer->right);
        }
    }
    return side;
}

void VignetteLayer::onRender(const FrameInfo& frame) {
    const VignetteTint tint = mVignette.tint();
    // Returning before rendering begins leaves no endRendering owed.
    if (tint.strength <= 0.0f) {
        return;
    }
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const vk::Extent2D extent =
        beginDrawingOverSwapchain(commandBuffer, *mContext->getSwapchain(), frame.imageIndex);
    mPipeline->bind(frame, commandBuffer);
    // Both sides are cast first because integer division would turn 1920 / 1080 into 1 instead of
    // about 1.78.
    const VignettePush push{.tint = glm::vec4(tint.color, tint.strength),
                            .aspect = static_cast<float>(extent.width) / static_cast<float>(extent.height),
                            .side = tint.side};
    mPipeline->pushConstants(&push, commandBuffer, 0);
    commandBuffer.draw(3, 1, 0, 0);
    commandBuffer.endRendering();
}

} // namespace mirefell
