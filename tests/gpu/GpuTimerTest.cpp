// GPU pass timings on the software device: every pass the frame records gets a time once its slot
// comes round again, and a pass the frame leaves out gets none.
#include "RenderStage.hpp"

#include "render/UILayer.hpp"

#include "rhi/GpuTimer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

using vesk::rhi::GpuPass;
using vesk::rhi::GpuTimer;

// The passes expected to have a time after a round of frames; ImGui is checked separately.
constexpr std::array kFramePasses{GpuPass::Shadow, GpuPass::GBuffer,  GpuPass::Ssao,
                                  GpuPass::Blur,   GpuPass::Lighting, GpuPass::Hud};

class GpuTimerTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp before mStage is made. TearDown still runs after a skip, hence
        // its null check.
        if (!std::filesystem::exists("assets/textures/spritesheet.png")) {
            GTEST_SKIP() << "the game's textures are not in assets/ yet";
        }
        // Layers are enabled when a Vulkan instance is created, so the request comes before the
        // context is made.
        test::requestValidationLayer();
        mStage = std::make_unique<test::RenderStage>(test::makeGpuContext(160, 120),
                                                     test::StageSetup{.eye = {0.0f, 3.0f, 5.0f},
                                                                      .target = glm::vec3(0.0f),
                                                                      .light = {0.0f, 2.0f, 0.0f}});
        mUi = std::make_unique<UILayer>(mStage->sharedContext());
        mStage->addBox("floor", glm::vec3(0.0f), {4.0f, 0.2f, 4.0f});
    }

    void TearDown() override {
        if (mStage) {
            // The error count belongs to the stage, so it has to be read before the stage is
            // reset.
            EXPECT_EQ(mStage->validation().errors(), 0) << mStage->validation().firstError();
        }
        // The UI shares the stage's context, so it is released first.
        mUi.reset();
        mStage.reset();
    }

    std::unique_ptr<test::RenderStage> mStage;
    std::unique_ptr<UILayer> mUi;
};

TEST_F(GpuTimerTest, TimesEveryRecordedPassAndNoOther) {
    GpuTimer* timer = mStage->context().getGpuTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isAvailable()) << "the software device writes timestamps";
    mStage->renderEveryFrameSlot(mUi.get());
    EXPECT_GE(timer->completedFrames(), 1u);
    const GpuTimer::PassTimes& times = timer->latest();
    for (GpuPass pass : kFramePasses) {
        const auto index = static_cast<std::size_t>(pass);
        ASSERT_TRUE(times[index].has_value()) << GpuTimer::passName(pass);
        EXPECT_GE(*times[index], 0.0) << GpuTimer::passName(pass);
        // The wide upper bound is there to catch raw ticks, not to judge how fast the device is.
        EXPECT_LT(*times[index], 10'000.0) << GpuTimer::passName(pass) << ": ticks were not scaled";
    }
    // The test records no ImGui overlay.
    EXPECT_FALSE(times[static_cast<std::size_t>(GpuPass::ImGui)].has_value());
}

TEST_F(GpuTimerTest, APassLeftOutLosesItsTimeButKeepsItsLastMeasurement) {
    GpuTimer* timer = mStage->context().getGpuTimer();
    ASSERT_TRUE(timer->isAvailable());
    mStage->renderEveryFrameSlot(mUi.get());
    mStage->setShadowPass(false);
    // A second full round is needed so that latest() no longer holds results from a frame that
    // still had the shadow pass.
    mStage->renderEveryFrameSlot(mUi.get());
    const auto shadow = static_cast<std::size_t>(GpuPass::Shadow);
    EXPECT_FALSE(timer->latest()[shadow].has_value());
    // lastMeasured() keeps the value from the first round, while latest() follows the frames that
    // came after. Lighting is still recorded, so its time shows that the loss is limited to the
    // pass left out.
    EXPECT_TRUE(timer->lastMeasured()[shadow].has_value());
    EXPECT_TRUE(timer->latest()[static_cast<std::size_t>(GpuPass::Lighting)].has_value());
}

} // namespace
