/*
 * Runs RenderScaleController against simulated frame times, with no GPU and no real clock. play()
 * closes the loop: the current scale sets what a frame costs, update() receives that cost, and the
 * scale it returns applies to the next frame. The tests then look at when the scale changed and
 * where it ended, for steady loads, sudden changes, single slow frames and extreme loads. A
 * controller keeps its state between calls of play(), which the tests with several phases rely on.
 */
#include "render/RenderScaleController.hpp"

#include "LogCapture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mirefell {

namespace {

constexpr float kTargetFps = 30.0f;
// About 33.3 ms, the measure for the loads below.
constexpr float kTarget = 1.0f / kTargetFps;

// A frame's cost at a scale: a part that no scale changes (the CPU, presentation) and the 3D passes,
// which cost about their pixel count.
struct Load {
    float fixedMs;
    float pixelMsAtFull; // the scaled part at scale 1
    // The scale applies to width and height, so the pixel part goes with its square.
    // TwiceTheTarget costs 2 + 64 = 66 ms at full scale and 2 + 64 x 0.49 = 33.4 ms at 0.7.
    float frameSeconds(float scale) const { return (fixedMs + pixelMsAtFull * scale * scale) / 1000.0f; }
};

struct Playback {
    std::vector<float> changeTimes; // seconds into the run at which the scale changed
    float finalScale = 1.0f;
    float finalFrameSeconds = 0.0f;
};

// Plays `seconds` of frames whose load may change with time; `spike` makes some frames slower.
Playback play(
    RenderScaleController& controller, float seconds, const std::function<Load(float)>& loadAt,
    const std::function<float(int)>& spike = [](int) { return 1.0f; }) {
    Playback run;
    float time = 0.0f;
    // Time advances by the simulated cost, so slow frames mean fewer updates per second: at 1020
    // ms a frame the controller gets very few chances within two seconds. A frame has to cost more
    // than zero, or the loop would not end.
    for (int frame = 0; time < seconds; ++frame) {
        // Read before update(), because the frame being measured was drawn at this scale.
        const float before = controller.scale();
        const float frameSeconds = loadAt(time).frameSeconds(before) * spike(frame);
        time += frameSeconds;
        if (controller.update(frameSeconds) != before) {
            run.changeTimes.push_back(time);
        }
        // Worked out anew at the scale just chosen and without the spike, so a slow last frame
        // does not distort the result.
        run.finalFrameSeconds = loadAt(time).frameSeconds(controller.scale());
    }
    run.finalScale = controller.scale();
    return run;
}

struct SteadyCase {
    std::string name;
    Load load;
    float minScale, maxScale; // where it may settle
};

class RenderScaleSteadyLoad : public testing::TestWithParam<SteadyCase> {};

// Thirty seconds is far longer than the two allowed for settling, which exposes a scale that
// swings between two steps.
TEST_P(RenderScaleSteadyLoad, SettlesWithinTwoSecondsAndStays) {
    const SteadyCase& c = GetParam();
    RenderScaleController controller(kTargetFps);
    const Playback run = play(controller, 30.0f, [&](float) { return c.load; });
    for (float at : run.changeTimes) {
        EXPECT_LE(at, 2.0f) << c.name << ": the scale still changed after " << at << " s";
    }
    EXPECT_GE(run.finalScale, c.minScale) << c.name;
    EXPECT_LE(run.finalScale, c.maxScale) << c.name;
    // At either limit the frame time may lie outside the band, since the scale can go no further:
    // FastMachineKeepsFullScale takes 17 ms at full scale, and the hopeless load still takes 82.5
    // ms at the floor.
    if (run.finalScale > RenderScaleController::kMinScale &&
        run.finalScale < RenderScaleController::kMaxScale) {
        EXPECT_LE(run.finalFrameSeconds, kTarget * RenderScaleController::kSlowBand) << c.name;
        EXPECT_GE(run.finalFrameSeconds, kTarget * RenderScaleController::kFastBand) << c.name;
    }
}

// JustInsideTheBand costs 35 ms, 1.05 times the target, and must be tolerated, while SlightlyOver
// at 40 ms must step down; at 0.9 it costs 32.8 ms. HeldAtHalf reaches 27 ms at 0.5.
// OutOfReachAtHalf still costs 85 ms there, and 28.75 ms at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Loads, RenderScaleSteadyLoad,
    testing::Values(SteadyCase{"FastMachineKeepsFullScale", {2.0f, 15.0f}, 1.0f, 1.0f},
                    SteadyCase{"JustInsideTheBandKeepsFullScale", {2.0f, 33.0f}, 1.0f, 1.0f},
                    SteadyCase{"TwiceTheTarget", {2.0f, 64.0f}, 0.6f, 0.8f},
                    SteadyCase{"AThirdFixedCost", {15.0f, 30.0f}, 0.6f, 0.9f},
                    SteadyCase{"SlightlyOver", {2.0f, 38.0f}, 0.85f, 0.95f},
                    SteadyCase{"HeldAtHalfStaysAtHalf", {2.0f, 100.0f}, 0.5f, 0.55f},
                    SteadyCase{"OutOfReachAtHalfGoesBelow", {10.0f, 300.0f}, 0.25f, 0.3f},
                    SteadyCase{"HopelessClampsAtTheFloor", {20.0f, 1000.0f}, 0.25f, 0.25f}),
    [](const testing::TestParamInfo<SteadyCase>& info) { return info.param.name; });

TEST(RenderScaleController, AStepLoadSettlesWithinTwoSecondsEachWay) {
    // One controller for all three phases, so each starts from the scale the last one left. Change
    // times restart at zero with every play(), which makes the two seconds count from the change
    // of load.
    RenderScaleController controller(kTargetFps);
    const Load light{2.0f, 20.0f};
    const Load heavy{2.0f, 70.0f};
    struct Phase {
        const char* name;
        Load load;
    };
    for (const Phase& phase : {Phase{"light", light}, Phase{"heavy", heavy}, Phase{"light again", light}}) {
        const Playback run = play(controller, 10.0f, [&](float) { return phase.load; });
        for (float at : run.changeTimes) {
            EXPECT_LE(at, 2.0f) << phase.name << ": still changing after " << at << " s";
        }
        EXPECT_LE(run.finalFrameSeconds, kTarget * RenderScaleController::kSlowBand) << phase.name;
    }
    EXPECT_EQ(controller.scale(), 1.0f) << "back at full scale once the load is gone";
}

// A normal frame takes 22 ms and every tenth 66 ms, twice the target. The average is 26.4 ms,
// still under it, so the controller must not react to the single frames.
TEST(RenderScaleController, OneSlowFrameInTenMovesNothing) {
    RenderScaleController controller(kTargetFps);
    const Playback run = play(
        controller, 20.0f, [](float) { return Load{2.0f, 20.0f}; },
        [](int frame) { return frame % 10 == 9 ? 3.0f : 1.0f; });
    // The message is built only when the check fails, and then the list is not empty, so front()
    // is valid.
    EXPECT_TRUE(run.changeTimes.empty())
        << run.changeTimes.size() << " changes, first at " << run.changeTimes.front() << " s";
}

TEST(RenderScaleController, ScalesAreStepsWithinAQuarterAndOne) {
    struct Case {
        float initial, expected;
    };
    // Starting values outside the limits are clamped, 0.1 to 0.25 and 1.5 to 1, and one between
    // steps moves to a step: 0.73 becomes 0.7.
    for (const Case& c :
         {Case{1.0f, 1.0f}, Case{0.3f, 0.3f}, Case{0.1f, 0.25f}, Case{1.5f, 1.0f}, Case{0.73f, 0.7f}}) {
        EXPECT_FLOAT_EQ(RenderScaleController(kTargetFps, c.initial).scale(), c.expected) << c.initial;
    }
    // However slow or fast the frames, the scale stays within the limits.
    RenderScaleController slow(kTargetFps);
    // Even at 0.25 this load costs 62.5 ms, so the controller is pushed against its floor for the
    // whole run.
    play(slow, 5.0f, [](float) { return Load{0.0f, 1000.0f}; });
    EXPECT_FLOAT_EQ(slow.scale(), RenderScaleController::kMinScale);
    RenderScaleController fast(kTargetFps, 0.5f);
    play(fast, 5.0f, [](float) { return Load{0.0f, 1.0f}; });
    EXPECT_FLOAT_EQ(fast.scale(), RenderScaleController::kMaxScale);
}

// Going below half size, and coming back, each say so once: a player on a slow machine can tell from the
// log why the picture got coarser.
TEST(RenderScaleController, CrossingHalfSizeIsLoggedOnceEachWay) {
    // Created before the controller runs, so that it catches the messages of both crossings.
    LogCapture log;
    RenderScaleController controller(kTargetFps);
    play(controller, 5.0f, [](float) { return Load{10.0f, 300.0f}; });
    // The counts below only mean something if the scale really went below half, and then came back
    // in the second run.
    ASSERT_LT(controller.scale(), RenderScaleController::kUsualMinScale);
    play(controller, 5.0f, [](float) { return Load{2.0f, 20.0f}; });
    ASSERT_GE(controller.scale(), RenderScaleController::kUsualMinScale);
    const std::string text = log.text();
    const auto count = [&](std::string_view what) {
        std::size_t n = 0;
        // Moves on by one character after each hit and ends when find() returns npos.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("30 fps is out of reach at 0.50"), 1u) << text;
    EXPECT_EQ(count("back at 0.50 or above"), 1u) << text;
}

} // namespace

} // namespace mirefell
