// The window manager changes the window's size while the game runs (full screen, a restore after a
// minimise): the swapchain, the renderer's targets, the debug view and the HUD follow, under the
// validation layer.
#include "GpuContext.hpp"
#include "HeadlessWindow.hpp"
#include "RenderHarness.hpp"

#include "RenderStage.hpp"

#include "flow/GameStatus.hpp"
#include "render/SpriteQuad.hpp"
#include "render/UILayer.hpp"

#include "app/DebugLayer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Swapchain.hpp"
#include "scene/Scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace mirefell {

namespace {

constexpr int kStartWidth = 320;
constexpr int kStartHeight = 240;

struct PixelRect {
    int left, top, right, bottom;
    bool contains(int x, int y, int margin) const {
        return x >= left - margin && x < right + margin && y >= top - margin && y < bottom + margin;
    }
};

// Where the HUD's bar frame lands on a width x height swapchain.
PixelRect barRect(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const auto bar = makeSpriteQuad({{-1.0f, 1.0f}, {0.05f, 0.05f}, 0.25f, aspect, 0, 0, 5, 1, 1.0f});
    const auto toPixel = [](float ndc, int size) { return static_cast<int>((ndc * 0.5f + 0.5f) * size); };
    return {toPixel(bar[0].position.x, width), toPixel(bar[2].position.y, height),
            toPixel(bar[1].position.x, width), toPixel(bar[0].position.y, height)};
}

class ResizeTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("assets/textures/spritesheet.png")) {
            GTEST_SKIP() << "the game's textures are not in assets/ yet";
        }
        test::requestValidationLayer();
        mWindow = std::make_shared<test::HeadlessWindow>(kStartWidth, kStartHeight);
        mStage = std::make_unique<test::RenderStage>(
            test::makeGpuContext(mWindow),
            test::StageSetup{.eye = {0.0f, 2.0f, 4.0f}, .target = glm::vec3(0.0f)});
        mUi = std::make_unique<UILayer>(mStage->sharedContext(), mStatus);
    }

    void TearDown() override {
        if (mStage) {
            EXPECT_EQ(mStage->validation().reports(), 0) << mStage->validation().firstReport();
        }
        mUi.reset();
        mStage.reset();
    }

    // A game frame; the HUD is updated either way, and drawn only `withUi`.
    test::Picture render(bool withUi) {
        if (!withUi) {
            mUi->onUpdate(0.016f, vesk::rhi::FrameInfo{});
        }
        return mStage->render(withUi ? mUi.get() : nullptr);
    }

    vesk::rhi::VulkanContext& context() { return mStage->context(); }

    std::shared_ptr<test::HeadlessWindow> mWindow;
    std::unique_ptr<test::RenderStage> mStage;
    GameStatus mStatus;
    std::unique_ptr<UILayer> mUi;
};

TEST_F(ResizeTest, FrameAfterAResizeHasTheNewSizeEverywhere) {
    render(true);
    const std::uint64_t generation = context().getSwapchainGeneration();

    // Taller than wide: the HUD's layout changes shape, not only scale. Past 540 lines, the shadow
    // cube's faces grow too.
    ASSERT_EQ(mStage->renderer().getShadowFaceSize(), 256u);
    constexpr int kWidth = 200;
    constexpr int kHeight = 600;
    mWindow->setFramebufferSize(kWidth, kHeight);
    const test::Picture withoutUi = render(false);
    const test::Picture withUi = render(true);
    test::savePicture(withUi, "resize_tall_hud");

    EXPECT_EQ(context().getSwapchainGeneration(), generation + 1) << "one rebuild for one size change";
    EXPECT_EQ(context().getSwapchain()->getExtent(), (vk::Extent2D{kWidth, kHeight}));
    ASSERT_EQ(withUi.width, static_cast<std::uint32_t>(kWidth));
    ASSERT_EQ(withUi.height, static_cast<std::uint32_t>(kHeight));
    // Ambient occlusion follows the new size: 600 lines take a third of each side, rounded up.
    EXPECT_EQ(mStage->renderer().getOcclusion()->getExtent(), (vk::Extent2D{67, 200}));
    EXPECT_EQ(mStage->renderer().getShadowFaceSize(), 512u);

    // The bar is laid out for the new aspect: drawn inside its new rectangle, and nowhere else.
    const PixelRect bar = barRect(kWidth, kHeight);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (glm::length(withUi.at(x, y) - withoutUi.at(x, y)) <= 0.02f) {
                continue;
            }
            (bar.contains(x, y, 2) ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, (bar.right - bar.left) * (bar.bottom - bar.top) / 4)
        << "bar at " << bar.left << "," << bar.top << " to " << bar.right << "," << bar.bottom;
    EXPECT_EQ(outside, 0) << "HUD pixels outside the bar's new rectangle";
}

TEST_F(ResizeTest, DebugViewFollowsTheNewSize) {
    vesk::DebugLayer debug(mStage->sharedContext(), &mStage->scene());
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.scancode = SDL_SCANCODE_K;
    debug.onEvent(key);
    const auto renderDebug = [&] {
        return test::renderFrame(context(), [&](const vesk::rhi::FrameInfo& frame) {
            mStage->scene().writeCameraUniform(frame.frameIndex);
            debug.onRender(frame);
        });
    };
    renderDebug();
    mWindow->setFramebufferSize(480, 360);
    const test::Picture picture = renderDebug();
    EXPECT_EQ(picture.width, 480u);
    EXPECT_EQ(picture.height, 360u);
    // A depth buffer of the old size would make the validation layer report the render area.
}

TEST_F(ResizeTest, WindowWithoutAreaSkipsFramesUntilItHasASize) {
    render(true);
    const vk::SwapchainKHR before = context().getSwapchain()->getHandle();
    mWindow->setFramebufferSize(0, 0);
    for (int i = 0; i < 3; ++i) {
        const auto frame = context().beginFrame();
        ASSERT_TRUE(frame.has_value()) << frame.error();
        EXPECT_FALSE(frame->commandBuffer) << "a frame was started for a window without area";
    }
    EXPECT_EQ(context().getSwapchain()->getHandle(), before) << "no swapchain for a window without area";
    EXPECT_FALSE(context().recreateSwapchain());

    mWindow->setFramebufferSize(kStartWidth, kStartHeight);
    const test::Picture picture = render(true);
    EXPECT_EQ(picture.width, static_cast<std::uint32_t>(kStartWidth));
    EXPECT_NE(context().getSwapchain()->getHandle(), before) << "restored without a rebuild";
}

} // namespace

} // namespace mirefell
