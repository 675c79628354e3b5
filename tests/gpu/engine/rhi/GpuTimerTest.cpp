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
#include <string>
#include <vector>

namespace mirefell {

namespace {

using vesk::rhi::GpuTimer;

// The passes the renderer and the HUD register, in the order they are made; the overlay's own
// ("imgui") registers only when an application runs its loop.
const std::vector<std::string> kFramePasses{"shadow", "gbuffer", "ssao", "blur", "lighting", "hud"};

// Where the timer lists a pass; the list's end for one it does not know.
std::size_t indexOf(const GpuTimer& timer, const std::string& name) {
    const auto& passes = timer.passes();
    return static_cast<std::size_t>(std::ranges::find(passes, name, &vesk::rhi::TimedPass::name) -
                                    passes.begin());
}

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
            EXPECT_EQ(mStage->validation().reports(), 0) << mStage->validation().firstReport();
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
            const auto frame = vesk::rhi::ticksToMilliseconds(ticks[2 * i], ticks[2 * i + 1], period, bits);
            EXPECT_TRUE(frame.has_value()) << "frame " << i << " ended before it began";
            longest = std::max(longest, frame.value_or(0.0));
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
    for (const std::string& pass : kFramePasses) {
        const std::size_t index = indexOf(*timer, pass);
        ASSERT_LT(index, timer->passes().size()) << pass << " registered no timer";
        ASSERT_TRUE(times[index].has_value()) << pass;
        // Every pass records work between its timestamps, which takes some time on any device.
        EXPECT_GT(*times[index], 0.0) << pass;
        EXPECT_LT(*times[index], 10'000.0) << pass << ": ticks were not scaled";
        sum += *times[index];
    }
    // The passes follow one another inside the frame: together they cannot take longer than it did.
    // Times read from the wrong queries, swapped, or scaled too far fail this.
    EXPECT_GT(longestFrame, 0.0);
    EXPECT_LE(sum, longestFrame * 1.001) << "passes " << sum << " ms, frame " << longestFrame << " ms";
    // Nothing else was registered, so nothing else has a time.
    ASSERT_EQ(timer->passes().size(), kFramePasses.size());
    for (std::size_t i = kFramePasses.size(); i < times.size(); ++i) {
        EXPECT_FALSE(times[i].has_value()) << "entry " << i;
    }
}

// The passes register in the order they are made, which is the frame's; a pass made again (another
// renderer on the same device) keeps its place and colour instead of adding a column.
TEST_F(GpuTimerTest, PassesRegisterInTheFramesOrderAndOnlyOnce) {
    GpuTimer* timer = mStage->context().getGpuTimer();
    std::vector<std::string> names;
    for (const vesk::rhi::TimedPass& pass : timer->passes()) {
        names.push_back(pass.name);
    }
    EXPECT_EQ(names, kFramePasses);
    const std::array<std::uint8_t, 3> colour = timer->passes()[1].colour;
    EXPECT_EQ(timer->registerPass("gbuffer", {1, 2, 3}).index, 1u);
    EXPECT_EQ(timer->passes().size(), kFramePasses.size());
    EXPECT_EQ(timer->passes()[1].colour, colour);
    EXPECT_EQ(timer->registerPass("bloom", {1, 2, 3}).index, kFramePasses.size());
}

TEST_F(GpuTimerTest, APassLeftOutLosesItsTimeButKeepsItsLastMeasurement) {
    GpuTimer* timer = mStage->context().getGpuTimer();
    ASSERT_TRUE(timer->isAvailable());
    mStage->renderEveryFrameSlot(mUi.get());
    mStage->setShadowPass(false);
    mStage->renderEveryFrameSlot(mUi.get());
    const std::size_t shadow = indexOf(*timer, "shadow");
    ASSERT_LT(shadow, timer->passes().size());
    EXPECT_FALSE(timer->latest()[shadow].has_value());
    EXPECT_TRUE(timer->lastMeasured()[shadow].has_value());
    EXPECT_TRUE(timer->latest()[indexOf(*timer, "lighting")].has_value());
}

} // namespace

} // namespace mirefell
