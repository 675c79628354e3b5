/*
 * Draws the scene unlit in place of the normal picture and offers the ImGui controls for it. The
 * toggle key flips mEnabled, which the application reads to decide whether this layer alone
 * renders. A frame then runs in a fixed order: replace the depth buffer if its size is off, move
 * both targets into attachment layouts, begin rendering, draw the objects, end rendering.
 * mFirstFrame ties the making of a depth buffer to the next layout transition, and mMode carries
 * the panel's choice into the push constants.
 */
#include "app/DebugLayer.hpp"

#include "rhi/FrameInfo.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/PipelineBuilder.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/Unwrap.hpp"
#include "rhi/Vertex.hpp"
#include "rhi/Viewport.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Geometry.hpp"
#include "scene/Scene.hpp"
#include "scene/UniformDraw.hpp"

#include <fmt/color.h>
#include <imgui.h>

namespace vesk {

// The scene must not be null: its descriptor goes into the pipeline here and its objects are read
// on each draw. The body uses mContext because the context parameter has been moved from.
DebugLayer::DebugLayer(std::shared_ptr<rhi::VulkanContext> context, Scene* scene)
    : mToggleScancode(SDL_SCANCODE_K), mScene(scene), mContext(std::move(context)) {
    createDepthBuffer(mContext->getSwapchain()->getExtent());

    rhi::PipelineBuilder builder;
    builder.setName("DebugPipeline");
    builder.addShader({"assets/shaders/debug.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/debug.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    builder.setVertexLayout<Vertex>(0);
    builder.addDescriptor(0, mScene->getSceneDescriptor());
    // One range serves both stages, so a single push per object reaches both shaders. Its 88 bytes
    // stay under the 128 that every Vulkan device must support; a struct grown past that could
    // fail on some hardware.
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eVertex | vk::ShaderStageFlagBits::eFragment,
         .offset = 0,
         .size = sizeof(DebugPushConstants)});
    // Dynamic rendering needs the pipeline's attachment formats to match the views drawn into, so
    // the colour format comes from the swapchain and the depth format below must equal the one in
    // createDepthBuffer.
    builder.addColorAttachment(
        mContext->getSwapchain()->getFormat(),
        {.blendEnable = vk::False,
         .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                           vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA});
    builder.setDepthFormat(vk::Format::eD32Sfloat);
    mPipeline = builder.build(mContext->getDevice());

    mRandom.seed(std::random_device{}());
    // The table is filled once, so an object keeps its colour from frame to frame as long as its
    // index stays the same.
    for (glm::vec4& color : mColors) {
        color.b = uniformDraw(mRandom);
        color.g = uniformDraw(mRandom);
        color.r = uniformDraw(mRandom);
        color.a = 1.0f;
    }
}

DebugLayer::~DebugLayer() = default;

void DebugLayer::createDepthBuffer(vk::Extent2D extent) {
    mDepthBuffer = rhi::unwrapOrThrow(rhi::Image::create({
        .width = extent.width,
        .height = extent.height,
        .usage = vk::ImageUsageFlagBits::eDepthStencilAttachment,
        .format = vk::Format::eD32Sfloat,
        .arrayLayers = 1,
        .mipmapped = false,
        .samples = vk::SampleCountFlagBits::e1,
        .name = "BasicPipeline_DepthBuffer",
        .device = mContext->getDevice(),
        .viewType = vk::ImageViewType::e2D,
    }));
    // A new image has undefined contents: the next frame transitions it from undefined.
    mFirstFrame = true;
}

// The numbers are those the panel's buttons set and drawObjects pushes, so a new mode needs a case
// here and a button as well as shader support. setMode accepts any integer, hence the fallback.
std::string_view DebugLayer::modeName(std::int32_t mode) {
    switch (mode) {
    case 0:
        return "ObjIndex";
    case 1:
        return "Normal";
    case 2:
        return "UV";
    default:
        return "Unknown";
    }
}

void DebugLayer::onEvent(const SDL_Event& event) {
    // A scancode names a physical key, so the toggle stays at the place of K on a US keyboard
    // whatever the layout.
    if (event.type != SDL_EVENT_KEY_DOWN ||
        static_cast<std::uint32_t>(event.key.scancode) != mToggleScancode) {
        return;
    }
    mEnabled = !mEnabled;
    if (mEnabled) {
        spdlog::debug("Toggled debug renderer: {}", fmt::styled("ON", fmt::fg(fmt::rgb(0x7CFC00))));
    } else {
        spdlog::debug("Toggled debug renderer: {}", fmt::styled("OFF", fmt::fg(fmt::rgb(0xDB7093))));
    }
}

void DebugLayer::onRender(const rhi::FrameInfo& frame) {
    // While the view is off the application still calls this along with the other layers;
    // returning here leaves the picture to them.
    if (!mEnabled) {
        return;
    }
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    rhi::Swapchain& swapchain = *mContext->getSwapchain();
    const vk::Extent2D extent = swapchain.getExtent();
    // The swapchain was rebuilt at another size (full screen, a window-manager resize): the old
    // depth buffer no longer covers the frame. It was last used before the rebuild, which waited for
    // the GPU to go idle, so it can go now.
    if (mDepthBuffer->getExtent() != extent) {
        createDepthBuffer(extent);
    }
    // The barriers have to come before beginRendering, since image layouts cannot be changed
    // inside a dynamic rendering pass.
    prepareTargets(frame);
    beginRendering(frame, extent);
    drawObjects(frame);
    commandBuffer.endRendering();
    // Cleared only after prepareTargets has recorded the move out of the undefined layout; from
    // then on the depth buffer stays in its attachment layout between frames.
    mFirstFrame = false;
}

void DebugLayer::prepareTargets(const rhi::FrameInfo& frame) const {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    rhi::Swapchain& swapchain = *mContext->getSwapchain();
    // The swapchain is told only the state its image must reach, while the depth buffer's old
    // layout is worked out here from mFirstFrame. Leaving the undefined layout may discard the
    // contents, which costs nothing because beginRendering clears them.
    const std::array<vk::ImageMemoryBarrier2, 2> barriers{
        swapchain.transition(frame.imageIndex,
                             rhi::ImageState{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                             .access = vk::AccessFlagBits2::eColorAttachmentRead |
                                                       vk::AccessFlagBits2::eColorAttachmentWrite,
                                             .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput}),
        rhi::imageBarrier(mDepthBuffer->getHandle(),
                          rhi::ImageState{.layout = mFirstFrame ? vk::ImageLayout::eUndefined
                                                                : vk::ImageLayout::eDepthAttachmentOptimal,
                                          .access = vk::AccessFlagBits2::eNone,
                                          .stage = vk::PipelineStageFlagBits2::eFragmentShader},
                          rhi::ImageState{.layout = vk::ImageLayout::eDepthAttachmentOptimal,
                                          .access = vk::AccessFlagBits2::eDepthStencilAttachmentWrite,
                                          .stage = vk::PipelineStageFlagBits2::eEarlyFragmentTests |
                                                   vk::PipelineStageFlagBits2::eLateFragmentTests},
                          vk::ImageSubresourceRange{.aspectMask = vk::ImageAspectFlagBits::eDepth,
                                                    .baseMipLevel = 0,
                                                    .levelCount = 1,
                                                    .baseArrayLayer = 0,
                                                    .layerCount = 1}),
    };
    commandBuffer.pipelineBarrier2(
        vk::DependencyInfo{.imageMemoryBarrierCount = 2, .pImageMemoryBarriers = barriers.data()});
}

void DebugLayer::beginRendering(const rhi::FrameInfo& frame, vk::Extent2D extent) const {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    rhi::Swapchain& swapchain = *mContext->getSwapchain();
    rhi::setFullViewport(commandBuffer, extent);
    const vk::RenderingAttachmentInfo color{.imageView = swapchain.getImageView(frame.imageIndex),
                                            .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
                                            .loadOp = vk::AttachmentLoadOp::eClear,
                                            .storeOp = vk::AttachmentStoreOp::eStore,
                                            .clearValue =
                                                vk::ClearColorValue{std::array{0.0f, 0.0f, 0.0f, 1.0f}}};
    // Depth 1.0 is the far end of Vulkan's usual 0 to 1 range; clearing to it keeps the last
    // frame's objects from hiding this frame's.
    const vk::RenderingAttachmentInfo depth{.imageView = mDepthBuffer->getView(),
                                            .imageLayout = vk::ImageLayout::eDepthAttachmentOptimal,
                                            .loadOp = vk::AttachmentLoadOp::eClear,
                                            .storeOp = vk::AttachmentStoreOp::eStore,
                                            .clearValue = vk::ClearDepthStencilValue{1.0f, 0}};
    commandBuffer.beginRendering(vk::RenderingInfo{.renderArea = {.offset = {0, 0}, .extent = extent},
                                                   .layerCount = 1,
                                                   .colorAttachmentCount = 1,
                                                   .pColorAttachments = &color,
                                                   .pDepthAttachment = &depth});
}

void DebugLayer::drawObjects(const rhi::FrameInfo& frame) const {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const auto& objects = mScene->getObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Object 17 is pushed with objectIndex 17 and colour entry 17 % 16 = 1, the same colour as
        // object 1, so colours repeat beyond sixteen objects.
        const DebugPushConstants constants{
            .model = objects[i]->getTransform().toMatrix(),
            .color = colorFor(i),
            .mode = mMode,
            .objectIndex = static_cast<std::uint32_t>(i),
        };
        mPipeline->bind(frame, commandBuffer);
        mPipeline->pushConstants(&constants, commandBuffer, 0);
        // An object without geometry draws nothing but still uses up its index, so later objects
        // keep their colours.
        if (objects[i]->getGeometry()) {
            objects[i]->getGeometry()->draw(commandBuffer);
        }
    }
}

void DebugLayer::onImGui() {
    if (!mEnabled) {
        return;
    }
    ImGui::Begin("Debug Render Options");
    ImGui::Text("Hint: Toggle with [K]");
    const std::string current = fmt::format("Current Mode: {}", modeName(mMode));
    ImGui::TextUnformatted(current.c_str());
    const auto modeButton = [this](const char* label, std::int32_t mode, const char* description) {
        if (ImGui::SmallButton(label)) {
            // The overlay is built after onRender, so a mode picked here reaches the shaders in
            // the next frame drawn.
            mMode = mode;
        }
        ImGui::SameLine();
        ImGui::Text("%s", description);
    };
    modeButton("ObjIndex", 0, "Random colored objects");
    modeButton("Normals", 1, "Visualize vertex normals");
    modeButton("UV", 2, "Visualize vertex UVs");
    ImGui::End();
    // onUpdate adds frame times even while the view is closed, so the panel is fed before it is
    // first opened.
    mTimingPanel.draw(mContext->getGpuTimer());
}

} // namespace vesk
