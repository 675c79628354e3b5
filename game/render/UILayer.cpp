/*
 * Draws the HUD over the swapchain image: the health bar, the map when it is switched on, and the
 * end screens. Quads that depend only on the window's shape are shared by all frames, while the
 * health fill and the map have a buffer for each frame slot because they change during play.
 * Events toggle the map, onUpdate fills the current slot's buffers, and onRender draws that same
 * slot. Both first check the swapchain's size, so the quads fit the window before they are used.
 */
#include "render/UILayer.hpp"

#include "controls/Bindings.hpp"

#include "actors/ControllableGameObject.hpp"
#include "dungeon/DungeonScene.hpp"
#include "flow/GameStatus.hpp"
#include "map/MapLayout.hpp"
#include "render/MapMesh.hpp"
#include "render/PassRecording.hpp"
#include "render/RenderHelpers.hpp"
#include "rhi/Unwrap.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/PipelineBuilder.hpp"
#include "rhi/Sampler.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"

#include <array>

namespace mirefell {

using namespace vesk;
using namespace vesk::rhi;

namespace {

// Sheet rows: 0 bar frame, 1 bar fill, 2 game-over title, 3 victory title, 4 subtitle.
SpriteQuadInfo barQuad(float aspect, int row, float fill) {
    // Anchored to the lower left corner, five cells wide and one tall. Frame and fill share this
    // layout, so they line up, and a smaller fill moves only the right edge.
    return {{-1.0f, 1.0f}, {0.05f, 0.05f}, 0.25f, aspect, 0, row, 5, 1, fill};
}

// Both sprites are centred, and y points down. On a window at least as wide as it is high, the
// title covers y from -0.15 to 0.15 and the subtitle 0.25 to 0.45, which leaves a gap between
// them. Title vertices take the first six places, the subtitle's the last six.
std::array<UiVertex, 12> endScreen(float aspect, int titleRow) {
    const auto title = makeSpriteQuad({{0.0f, 0.0f}, {0.0f, 0.0f}, 0.3f, aspect, 0, titleRow, 5, 1, 1.0f});
    const auto subtitle = makeSpriteQuad({{0.0f, 0.0f}, {0.0f, 0.35f}, 0.2f, aspect, 0, 4, 5, 1, 1.0f});
    std::array<UiVertex, 12> vertices;
    std::copy(title.begin(), title.end(), vertices.begin());
    std::copy(subtitle.begin(), subtitle.end(), vertices.begin() + 6);
    return vertices;
}

} // namespace

UILayer::UILayer(std::shared_ptr<VulkanContext> context, const GameStatus& status,
                 const DungeonScene* dungeon, const Bindings* bindings)
    : mContext(std::move(context)), mTimer(mContext->getGpuTimer()->registerPass("hud", {170, 90, 190})),
      mStatus(status), mDungeon(dungeon), mBindings(bindings != nullptr ? *bindings : Bindings::standard()) {
    // This has to come before the health fills, which are laid out with the aspect ratio it
    // stores.
    createQuads(mContext->getSwapchain()->getExtent());
    mSlots.resize(mContext->getFrameCount());
    for (std::uint32_t slot = 0; slot < mSlots.size(); ++slot) {
        // A starting value that gives each slot a buffer to draw; onUpdate replaces it with the
        // player's health when the slot comes up.
        writeHealthFill(slot, 0.75f);
    }

    mSpriteSheet = Image::create("assets/textures/spritesheet.png", "Spritesheet", vk::Format::eR8G8B8A8Unorm,
                                 *mContext);
    const vk::Device device = mContext->getDevice()->getHandle();
    // Nearest filtering keeps the sprites' pixels sharp when they are enlarged. The handle is a
    // plain one, so the destructor has to destroy it.
    mSampler = createSampler(
        device, {.filter = vk::Filter::eNearest, .borderColor = vk::BorderColor::eFloatTransparentBlack});
    mSpriteSheetDescriptor = unwrapOrThrow(Descriptor::create({
        .bindings = {{.binding = 0,
                      .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                      .descriptorCount = 1,
                      .stageFlags = vk::ShaderStageFlagBits::eFragment}},
        .setCount = 1,
        .name = "SpritesheetDescriptor",
        .device = mContext->getDevice(),
    }));
    writeImageDescriptor(device, mSpriteSheetDescriptor->getSet(0), 0, mSpriteSheet->getView(), mSampler,
                         vk::ImageLayout::eShaderReadOnlyOptimal);

    PipelineBuilder builder;
    builder.setName("UIPipeline");
    builder.addShader({"assets/shaders/ui.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/ui.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    builder.setVertexLayout<UiVertex>(0);
    // One descriptor set serves all frames, since the sheet does not change after loading.
    builder.addDescriptor(0, mSpriteSheetDescriptor);
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eVertex, .offset = 0, .size = sizeof(float)});
    builder.addColorAttachment(
        mContext->getSwapchain()->getFormat(),
        vk::PipelineColorBlendAttachmentState{
            .blendEnable = vk::True,
            .srcColorBlendFactor = vk::BlendFactor::eSrcAlpha,
            .dstColorBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha,
            .colorBlendOp = vk::BlendOp::eAdd,
            .srcAlphaBlendFactor = vk::BlendFactor::eSrcAlpha,
            .dstAlphaBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha,
            .alphaBlendOp = vk::BlendOp::eAdd,
            .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                              vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA});
    // The HUD needs no depth: it always lies on top.
    builder.configure([](GraphicsPipelineState& state) {
        state.depthStencil.depthTestEnable = vk::False;
        state.depthStencil.depthWriteEnable = vk::False;
    });
    mPipeline = builder.build(mContext->getDevice());
}

UILayer::~UILayer() {
    // Vulkan requires that no submitted work still uses the sampler at this point, so the GPU must
    // be done with the HUD before the layer goes.
    mContext->getDevice()->getHandle().destroySampler(mSampler);
}

void UILayer::onEvent(const SDL_Event& event) {
    // SDL_Event is a union, so the type is tested before the key fields are read. Repeats are
    // ignored, or holding the key down would switch the map on and off.
    const bool key = event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat &&
                     mBindings.actionOfKey(event.key.key) == Action::Map;
    const bool button =
        event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN &&
        mBindings.actionOfButton(static_cast<SDL_GamepadButton>(event.gbutton.button)) == Action::Map;
    if (key || button) {
        mMapShown = !mMapShown;
        spdlog::info(mMapShown ? "Map shown" : "Map hidden");
    }
}

// Lays out the quads that depend on the window's shape alone and replaces their buffers. The
// health fills also depend on the aspect ratio, so a caller has to write them again afterwards.
// The old buffers are let go here, so the GPU must no longer be drawing from them.
void UILayer::createQuads(vk::Extent2D extent) {
    mExtent = extent;
    mAspect = static_cast<float>(extent.width) / static_cast<float>(extent.height);
    mStaticBuffer = createVertexBuffer(makeSpriteQuad(barQuad(mAspect, 0, 1.0f)), "StaticUiVertexBuffer");
    mGameOverBuffer = createVertexBuffer(endScreen(mAspect, 2), "GameOverBuffer");
    mVictoryBuffer = createVertexBuffer(endScreen(mAspect, 3), "WinBuffer");
}

void UILayer::followSwapchainExtent() {
    // The quads are laid out for one aspect ratio; a swapchain of another shape would stretch them.
    // Buffers last drawn before the rebuild are idle (the rebuild waited for the GPU).
    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    if (extent != mExtent) {
        createQuads(extent);
        // Each slot still holds a fill laid out for the old shape, so all of them are rewritten,
        // not just the current one.
        for (std::uint32_t slot = 0; slot < mSlots.size(); ++slot) {
            writeHealthFill(slot, mStatus.playerHealth);
        }
    }
}

// Prepares the data for this frame's slot alone, because the GPU may still be reading the other
// slots. The map is laid out again on each update while it is shown, so it follows the player, and
// costs nothing while hidden.
void UILayer::onUpdate(float /*dt*/, const FrameInfo& frame) {
    followSwapchainExtent();
    const std::uint32_t slot = frame.frameIndex % static_cast<std::uint32_t>(mSlots.size());
    writeHealthFill(slot, mStatus.playerHealth);
    if (mMapShown) {
        rebuildMap(slot);
    }
}

void UILayer::rebuildMap(std::uint32_t slot) {
    SlotBuffers& buffers = mSlots[slot];
    // Cleared first, so that the early returns below leave no old map to draw: a count of zero
    // makes onRender skip it.
    buffers.mapVertexCount = 0;
    const DungeonScene* dungeon = mDungeon;
    // The layer can run without a dungeon, and a dungeon may have no player; either way there is
    // no map.
    const ControllableGameObject* player = dungeon != nullptr ? dungeon->getPlayer() : nullptr;
    if (player == nullptr) {
        return;
    }
    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    const glm::vec2 window(static_cast<float>(extent.width), static_cast<float>(extent.height));
    const MapPlayer pose{.position = player->getPosition(),
                         .facingDegrees = mapFacingDegrees(player->getTransform().rotation)};
    // Layout and vertices are given the same window size, so positions are measured and converted
    // on one scale.
    const auto sprites =
        layoutMap(dungeon->getRooms(), dungeon->getMapMemory(), pose, window, dungeon->getRoomSize());
    const auto vertices = mapVertices(sprites, window);
    // Vulkan does not allow a buffer of size zero, so an empty map must not reach the creation
    // below.
    if (vertices.empty()) {
        return;
    }
    const std::span<const UiVertex> bytes(vertices);
    // The buffer is replaced only when the map outgrows it. One made for 60 vertices has 960
    // bytes, so a later map of 48 vertices, 768 bytes, reuses it and the count limits the draw.
    if (!buffers.map || buffers.map->getSize() < bytes.size_bytes()) {
        buffers.map = createVertexBuffer(vertices, "MapVertexBuffer");
    } else {
        buffers.map->setData(vertices.data(), bytes.size_bytes(), 0);
    }
    buffers.mapVertexCount = static_cast<std::uint32_t>(vertices.size());
}

// Records the HUD back to front. There is no depth test, so the order of the draws alone decides
// what lies on top. The debug label and the rendering opened here must both be closed before the
// function returns.
void UILayer::onRender(const FrameInfo& frame) {
    // Checked again because the swapchain may have been rebuilt since onUpdate.
    followSwapchainExtent();
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    commandBuffer.beginDebugUtilsLabelEXT(vk::DebugUtilsLabelEXT{
        .pLabelName = "UILayer::onRender()", .color = std::array{0.0f, 0.0f, 0.0f, 0.0f}});
    // The scope lives until the function returns, so it ends after the rendering has been closed.
    const GpuTimer::Scope timed(mContext->getGpuTimer(), commandBuffer, mTimer);
    beginDrawingOverSwapchain(commandBuffer, *mContext->getSwapchain(), frame.imageIndex);
    mPipeline->bind(frame, commandBuffer);
    mPipeline->pushConstants(&mAspect, commandBuffer, 0);
    const auto drawBuffer = [&](const Buffer& buffer, std::uint32_t vertexCount) {
        commandBuffer.bindVertexBuffers(0, buffer.getHandle(), vk::DeviceSize{0});
        commandBuffer.draw(vertexCount, 1, 0, 0);
    };
    // The same modulo as in onUpdate picks the slot that was filled for this frame.
    const SlotBuffers& buffers = mSlots[frame.frameIndex % mSlots.size()];
    // Frame first, fill on top.
    drawBuffer(*mStaticBuffer, 6);
    drawBuffer(*buffers.healthFill, 6);
    // Under the end screens, so a game that ends while the map is open still shows how.
    if (mMapShown && buffers.mapVertexCount > 0) {
        // The map buffer does not exist until a map with vertices has been built; a count above
        // zero shows that it does.
        drawBuffer(*buffers.map, buffers.mapVertexCount);
    }
    if (mStatus.gameOver) {
        // Twelve vertices are two quads, title and subtitle. The two end states are tested
        // separately, so if both were set the victory screen would be drawn last.
        drawBuffer(*mGameOverBuffer, 12);
    }
    if (mStatus.victory) {
        drawBuffer(*mVictoryBuffer, 12);
    }
    commandBuffer.endRendering();
    commandBuffer.endDebugUtilsLabelEXT();
}

// Makes a host-visible buffer of exactly the span's size and fills it at once. The span must not
// be empty: sprite quads bring 6 vertices, end screens 12, and rebuildMap returns early without
// any.
std::shared_ptr<Buffer> UILayer::createVertexBuffer(std::span<const UiVertex> vertices,
                                                    std::string_view name) const {
    auto buffer = unwrapOrThrow(Buffer::create({
        .size = vertices.size_bytes(),
        .usage = vk::BufferUsageFlagBits::eVertexBuffer,
        .hostVisible = true,
        .name = name,
        .device = mContext->getDevice(),
    }));
    buffer->setData(vertices.data(), vertices.size_bytes(), 0);
    return buffer;
}

// Writes the bar's fill into one slot, which the GPU must have finished reading because an
// existing buffer is overwritten in place. The quad and its texture are cropped together: a health
// of 0.5 gives half the width and ends at u = 0.5, so the picture is cut, not squeezed.
void UILayer::writeHealthFill(std::uint32_t slot, float health) {
    // Out-of-range health would stretch the fill beyond its frame.
    const float fill = std::clamp(health, 0.0f, 1.0f);
    const auto quad = makeSpriteQuad(barQuad(mAspect, 1, fill));
    std::shared_ptr<Buffer>& buffer = mSlots[slot].healthFill;
    // The first write for a slot creates its buffer. A quad is 6 x 16 = 96 bytes whatever the
    // health, so later writes fit.
    if (!buffer) {
        buffer = createVertexBuffer(quad, "DynamicUiVertexBuffer");
        return;
    }
    buffer->setData(quad.data(), sizeof(quad), 0);
}

} // namespace mirefell
