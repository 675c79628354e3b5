// Our renderer of Dear ImGui's draw data: a window's panel, its text (read from the font atlas) and the
// clip rectangles reach the picture.
#include "GpuContext.hpp"
#include "RenderHarness.hpp"

#include "rhi/Swapchain.hpp"
#include "ui/ImGuiRenderer.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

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

// White text on black: glyphs come from the atlas, so some pixels of the line are lit and some are not.
TEST_F(ImGuiRendererTest, DrawsTextFromTheFontAtlas) {
    ImGui::NewFrame();
    ImGui::GetForegroundDrawList()->AddText(ImVec2(4, 4), IM_COL32_WHITE, "MMMM WWWW");
    ImGui::Render();
    const test::Picture picture = drawOnBlack(*mContext, *mRenderer);
    test::savePicture(picture, "ImGuiRendererText");
    int lit = 0;
    int dark = 0;
    for (int y = 4; y < 4 + 13; ++y) {
        for (int x = 4; x < 4 + 9 * 7; ++x) {
            (picture.luminance(x, y) > 0.5f ? lit : dark) += 1;
        }
    }
    EXPECT_GT(lit, 40) << "the glyphs' pixels are missing";
    EXPECT_GT(dark, 40) << "the line is a solid block, not glyphs";
    EXPECT_LT(picture.luminance(100, 100), 0.01f) << "text drawn outside its line";
}

} // namespace
