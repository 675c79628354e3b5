// GPU pass timings on the software device: every pass the frame records gets a time once its slot
// comes round again, the times are the passes' own (more than nothing, together no more than the
// frame they were recorded in), and a pass the frame leaves out gets none.
#include "RenderStage.hpp"

#include "flow/GameStatus.hpp"
#include "render/UILayer.hpp"

#include "rhi/Device.hpp"
#include "rhi/FrameTimings.hpp"
#include "rhi/GpuTimer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

namespace mirefell {

namespace {

using vesk::rhi::GpuPass;
using vesk::rhi::GpuTimer;

constexpr std::array kFramePasses{GpuPass::Shadow, GpuPass::GBuffer,  GpuPass::Ssao,
                                  GpuPass::Blur,   GpuPass::Lighting, GpuPass::Hud};

class GpuTimerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("assets/textures/spritesheet.png")) {
            GTEST_SKIP() << "the game's textures are not in assets/ yet";
        }
        test::requestValidationLayer();
        mStage = std::make_unique<test::RenderStage>(test::makeGpuContext(160, 120),
                                                     test::StageSetup{.eye = {0.0f, 3.0f, 5.0f},
                                                                      .target = glm::vec3(0.0f),
                                                                      .light = {0.0f, 2.0f, 0.0f}});
        mUi = std::make_unique<UILayer>(mStage->sharedContext(), mStatus);
        mStage->addBox("floor", glm::vec3(0.0f), {4.0f, 0.2f, 4.0f});
    }

    void TearDown() override {
        if (mStage) {
            EXPECT_EQ(mStage->validation().errors(), 0) << mStage->validation().firstError();
        }
        mUi.reset();
        mStage.reset();
    }

    // Renders every frame slot once more, each frame between two timestamps of the test's own; returns
    // the longest of those frames in milliseconds.
    double renderFramesMeasured() {
        vesk::rhi::VulkanContext& context = mStage->context();
        const vesk::rhi::Device& device = *context.getDevice();
        const std::uint32_t frames = context.getFrameCount() + 1;
        const vk::UniqueQueryPool pool = device.getHandle().createQueryPoolUnique(
            vk::QueryPoolCreateInfo{.queryType = vk::QueryType::eTimestamp, .queryCount = 2 * frames});
        for (std::uint32_t i = 0; i < frames; ++i) {
            test::renderFrame(context, [&](const vesk::rhi::FrameInfo& frame) {
                frame.commandBuffer.resetQueryPool(*pool, 2 * i, 2);
                frame.commandBuffer.writeTimestamp2(vk::PipelineStageFlagBits2::eAllCommands, *pool, 2 * i);
                mStage->record(frame, mUi.get());
                frame.commandBuffer.writeTimestamp2(vk::PipelineStageFlagBits2::eAllCommands, *pool,
                                                    2 * i + 1);
            });
        }
        std::vector<std::uint64_t> ticks(2 * frames);
        const vk::Result result = device.getHandle().getQueryPoolResults(
            *pool, 0, 2 * frames, ticks.size() * sizeof(std::uint64_t), ticks.data(), sizeof(std::uint64_t),
            vk::QueryResultFlagBits::e64 | vk::QueryResultFlagBits::eWait);
        EXPECT_EQ(result, vk::Result::eSuccess);
        const float period = device.getProperties().properties.limits.timestampPeriod;
        const std::uint32_t bits = device.getQueueFamilyProperties().queueFamilyProperties.timestampValidBits;
        double longest = 0.0;
        for (std::uint32_t i = 0; i < frames; ++i) {
            longest = std::max(longest,
                               vesk::rhi::ticksToMilliseconds(ticks[2 * i], ticks[2 * i + 1], period, bits));
        }
        return longest;
    }

    std::unique_ptr<test::RenderStage> mStage;
    GameStatus mStatus;
    std::unique_ptr<UILayer> mUi;
};

TEST_F(GpuTimerTest, TimesEveryRecordedPassAndNoOther) {
    GpuTimer* timer = mStage->context().getGpuTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isAvailable()) << "the software device writes timestamps";
    const double longestFrame = renderFramesMeasured();
    EXPECT_GE(timer->completedFrames(), 1u);
    const GpuTimer::PassTimes& times = timer->latest();
    double sum = 0.0;
    for (GpuPass pass : kFramePasses) {
        const auto index = static_cast<std::size_t>(pass);
        ASSERT_TRUE(times[index].has_value()) << GpuTimer::passName(pass);
        // Every pass records work between its timestamps, which takes some time on any device.
        EXPECT_GT(*times[index], 0.0) << GpuTimer::passName(pass);
        EXPECT_LT(*times[index], 10'000.0) << GpuTimer::passName(pass) << ": ticks were not scaled";
        sum += *times[index];
    }
    // The passes follow one another inside the frame: together they cannot take longer than it did.
    // Times read from the wrong queries, swapped, or scaled too far fail this.
    EXPECT_GT(longestFrame, 0.0);
    EXPECT_LE(sum, longestFrame * 1.001) << "passes " << sum << " ms, frame " << longestFrame << " ms";
    // The test records no ImGui overlay.
    EXPECT_FALSE(times[static_cast<std::size_t>(GpuPass::ImGui)].has_value());
}

TEST_F(GpuTimerTest, APassLeftOutLosesItsTimeButKeepsItsLastMeasurement) {
    GpuTimer* timer = mStage->context().getGpuTimer();
    ASSERT_TRUE(timer->isAvailable());
    mStage->renderEveryFrameSlot(mUi.get());
    mStage->setShadowPass(false);
    mStage->renderEveryFrameSlot(mUi.get());
    const auto shadow = static_cast<std::size_t>(GpuPass::Shadow);
    EXPECT_FALSE(timer->latest()[shadow].has_value());
    EXPECT_TRUE(timer->lastMeasured()[shadow].has_value());
    EXPECT_TRUE(timer->latest()[static_cast<std::size_t>(GpuPass::Lighting)].has_value());
}

} // namespace

} // namespace mirefell
