// Our renderer of Dear ImGui's draw data: a window's panel, its text (read from the font atlas) and the
// clip rectangles reach the picture.
#include "GpuContext.hpp"
#include "RenderHarness.hpp"

#include "rhi/Swapchain.hpp"
#include "ui/ImGuiRenderer.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

namespace {

constexpr int kSize = 128;

// Clears the acquired image to black, then records what ImGui drew into it.
test::Picture drawOnBlack(vesk::rhi::VulkanContext& context, vesk::ui::ImGuiRenderer& renderer) {
    return test::renderFrame(context, [&](const vesk::rhi::FrameInfo& frame) {
        vesk::rhi::Swapchain& swapchain = *context.getSwapchain();
        const vk::ImageMemoryBarrier2 barrier = swapchain.transition(
            frame.imageIndex, {.layout = vk::ImageLayout::eColorAttachmentOptimal,
                               .access = vk::AccessFlagBits2::eColorAttachmentWrite,
                               .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput});
        frame.commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
        const vk::RenderingAttachmentInfo target{
            .imageView = swapchain.getImageView(frame.imageIndex),
            .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
            .loadOp = vk::AttachmentLoadOp::eClear,
            .storeOp = vk::AttachmentStoreOp::eStore,
            .clearValue = vk::ClearValue{vk::ClearColorValue{std::array{0.0f, 0.0f, 0.0f, 1.0f}}}};
        frame.commandBuffer.beginRendering(
            vk::RenderingInfo{.renderArea = {.offset = {0, 0}, .extent = swapchain.getExtent()},
                              .layerCount = 1,
                              .colorAttachmentCount = 1,
                              .pColorAttachments = &target});
        renderer.record(*ImGui::GetDrawData(), frame);
        frame.commandBuffer.endRendering();
    });
}

class ImGuiRendererTest : public testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kSize, kSize);
        io.Fonts->AddFontDefault();
        io.Fonts->Build();
        mContext = test::makeGpuContext(kSize, kSize);
        auto renderer = vesk::ui::ImGuiRenderer::create(*mContext, mContext->getSwapchain()->getFormat());
        ASSERT_TRUE(renderer.has_value()) << renderer.error();
        mRenderer = std::move(*renderer);
    }
    void TearDown() override {
        mContext->getDevice()->getHandle().waitIdle();
        mRenderer.reset();
        ImGui::DestroyContext();
    }

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    std::unique_ptr<vesk::ui::ImGuiRenderer> mRenderer;
};

// A red square clipped to its left half: red inside the clip, black beside it and outside.
TEST_F(ImGuiRendererTest, FillsInsideTheClipRectangleOnly) {
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->PushClipRect(ImVec2(16, 16), ImVec2(48, 112));
    list->AddRectFilled(ImVec2(16, 16), ImVec2(80, 80), IM_COL32(255, 0, 0, 255));
    list->PopClipRect();
    ImGui::Render();
    const test::Picture picture = drawOnBlack(*mContext, *mRenderer);
    test::savePicture(picture, "ImGuiRendererClip");
    struct Probe {
        int x;
        int y;
        glm::vec3 colour;
    };
    for (const Probe& probe : {Probe{30, 40, {1, 0, 0}}, Probe{64, 40, {0, 0, 0}}, Probe{30, 100, {0, 0, 0}},
                               Probe{8, 8, {0, 0, 0}}}) {
        const glm::vec3 colour = picture.at(probe.x, probe.y);
        EXPECT_NEAR(colour.r, probe.colour.r, 0.02f) << "at (" << probe.x << ", " << probe.y << ")";
        EXPECT_NEAR(colour.g, probe.colour.g, 0.02f) << "at (" << probe.x << ", " << probe.y << ")";
    }
}

// The area the triangles of a draw list cover, in pixels.
float coveredArea(const ImDrawList& list) {
    float area = 0.0f;
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
        const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos;
        const ImVec2 b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos;
        const ImVec2 c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// White text on black: each glyph is a quad whose texels come from the atlas, so only part of the quads'
// pixels light up. A renderer that ignored the atlas would fill every quad; one that read nothing from it
// would leave them dark.
TEST_F(ImGuiRendererTest, DrawsTextFromTheFontAtlas) {
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddText(ImVec2(4, 4), IM_COL32_WHITE, "MMMM WWWW");
    ImGui::Render();
    const float quads = coveredArea(*list);
    const test::Picture picture = drawOnBlack(*mContext, *mRenderer);
    test::savePicture(picture, "ImGuiRendererText");
    int lit = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            lit += picture.luminance(x, y) > 0.5f ? 1 : 0;
        }
    }
    ASSERT_GT(quads, 100.0f) << "no glyph quads were laid out";
    EXPECT_GT(static_cast<float>(lit), 0.15f * quads)
        << lit << " lit pixels for " << quads << " pixels of quads";
    EXPECT_LT(static_cast<float>(lit), 0.8f * quads)
        << lit << " lit pixels for " << quads << " pixels of quads";
}

} // namespace
