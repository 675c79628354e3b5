/*
 * Builds small timedemo runs by hand and checks what becomes of them: the CSV text, the frame
 * records that a Timedemo collects, and the pixels of the frame-time plot. Pass times are stored
 * by index, so the indices used here must follow the order in which the passes are registered. The
 * plot tests compute their pixel positions from the layout's own helpers and constants and so
 * follow a change of its sizes. The scale in milliseconds is not taken from the plot: the tests
 * that probe a height state the one they expect.
 */
#include "GamePasses.hpp"

#include "timedemo/FrameTimePlot.hpp"
#include "timedemo/Timedemo.hpp"
#include "timedemo/TimedemoCsv.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mirefell {

namespace {

using Layout = FrameTimePlotLayout;
using test::kGBufferPass;
using test::kLightingPass;

// A time that is left out stays an empty optional, which means "not measured" and differs from 0
// ms.
TimedemoFrame frame(double total, std::optional<double> gbuffer = std::nullopt,
                    std::optional<double> lighting = std::nullopt) {
    TimedemoFrame result;
    result.milliseconds = total;
    // The index has to match gamePasses(), where the g-buffer is entry 1 and lighting entry 4.
    result.passMilliseconds[kGBufferPass] = gbuffer;
    result.passMilliseconds[kLightingPass] = lighting;
    return result;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // getline drops the newline, and a newline at the very end does not produce another empty
    // line. Three frames under a header are therefore four lines.
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

TEST(TimedemoCsv, OneLinePerFrameWithEmptyFieldsForWhatWasNotMeasured) {
    TimedemoResults results;
    results.passes = test::gamePasses();
    // The values are exact in binary, so their three decimals do not depend on rounding.
    TimedemoFrame first = frame(41.25, 18.5, 16.0);
    first.cpuMilliseconds = 0.625;
    TimedemoFrame second = frame(98.0);
    second.cellChangeMilliseconds = 3.5;
    TimedemoFrame unfinished; // still running when the demo ended
    results.frames = {first, second, unfinished};

    const std::vector<std::string> csv = lines(formatTimedemoCsv(results));
    // Stops the test on a wrong count, because the lines are indexed below.
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0],
              "frame,total_ms,cpu_ms,shadow_ms,gbuffer_ms,ssao_ms,blur_ms,lighting_ms,hud_ms,imgui_ms,"
              "cell_change_ms");
    EXPECT_EQ(csv[1], "0,41.250,0.625,,18.500,,,16.000,,,");
    // After the total come eight empty fields, the CPU time and the seven passes, and then the
    // cell change. Every line keeps all eleven columns, so a missing value never shifts the next
    // one.
    EXPECT_EQ(csv[2], "1,98.000,,,,,,,,,3.500");
    EXPECT_EQ(csv[3], "2,,,,,,,,,,");
}

// The columns are the passes that registered, whatever they are: none of them is known beforehand.
TEST(TimedemoCsv, HasAColumnForEachRegisteredPassInItsOrder) {
    TimedemoResults results;
    results.passes = {{"sky", {1, 2, 3}}, {"bloom", {4, 5, 6}}};
    TimedemoFrame only;
    only.milliseconds = 10.0;
    // Entry 1 is bloom, so the field for sky stays empty in front of it.
    only.passMilliseconds[1] = 2.5;
    results.frames = {only};
    EXPECT_EQ(formatTimedemoCsv(results), "frame,total_ms,cpu_ms,sky_ms,bloom_ms,cell_change_ms\n"
                                          "0,10.000,,,2.500,\n");
}

// beginFrame closes the running frame and opens the next: its second argument is the CPU time of
// the frame that just ended. The 0.5 of the second call therefore lands in frames[0], and the
// first call has nothing to report.
TEST(TimedemoFrames, ACellChangeBelongsToTheFrameRunningWhenItHappened) {
    Timedemo demo;
    demo.beginFrame(nullptr, std::nullopt);
    demo.recordCellChange(2.0);
    demo.recordCellChange(1.5);
    demo.beginFrame(nullptr, 0.5);
    demo.beginFrame(nullptr, 0.75);
    const std::vector<TimedemoFrame>& frames = demo.results().frames;
    ASSERT_EQ(frames.size(), 3u);
    // The two changes of 2.0 and 1.5 ms fell into one frame and are added up. A frame without any
    // stays empty rather than 0.
    EXPECT_EQ(frames[0].cellChangeMilliseconds, 3.5);
    EXPECT_EQ(frames[0].cpuMilliseconds, 0.5);
    EXPECT_FALSE(frames[1].cellChangeMilliseconds);
    EXPECT_EQ(frames[1].cpuMilliseconds, 0.75);
    EXPECT_TRUE(frames[1].milliseconds);
    EXPECT_FALSE(frames[2].milliseconds) << "the last frame is still running";
    // The run's own list keeps the two changes apart, although their frame shows only the sum.
    EXPECT_EQ(demo.results().cellChangeMilliseconds.size(), 2u);
}

// The colour a quarter of a bar's width in, `milliseconds` above the axis of a plot scaled to `scale`.
PlotImage::Colour barColourAt(const PlotImage& plot, std::size_t index, double milliseconds, double scale) {
    // Rows count downwards, so a height is subtracted from the axis row. 0 ms is the axis itself
    // and the full scale lies kPlotHeight - 1 rows above it.
    const int row =
        Layout::axisRow() - static_cast<int>(std::lround(milliseconds / scale * (Layout::kPlotHeight - 1)));
    return plot.at(Layout::barLeft(index) + 1, row);
}

TEST(FrameTimePlot, BarsStackThePassesUnderTheRestOfTheFrame) {
    // The slowest frame, 58 ms, makes the scale 60 ms.
    const std::vector<TimedemoFrame> frames{frame(40.0, 20.0, 10.0), frame(58.0), frame(12.0)};
    const PlotImage plot = plotFrameTimes(frames, test::gamePasses());
    // barLeft(3) is where a fourth bar would begin, so the image is three bars wide plus the right
    // margin.
    ASSERT_EQ(plot.width, Layout::barLeft(3) + Layout::kMargin);
    ASSERT_EQ(plot.pixels.size(), static_cast<std::size_t>(plot.width * plot.height * 3));

    struct Probe {
        const char* what;
        std::size_t frame;
        double milliseconds;
        PlotImage::Colour expected;
    };
    const auto gbuffer = test::gamePasses()[kGBufferPass].colour;
    const auto lighting = test::gamePasses()[kLightingPass].colour;
    // The first frame stacks the g-buffer from 0 to 20 ms, lighting from 20 to 30 and the rest up
    // to 40, so 5, 25, 35 and 45 ms each fall well inside one band. The passes that were not
    // measured take no height.
    for (const Probe& probe :
         {Probe{"g-buffer at the bottom", 0, 5.0, gbuffer}, Probe{"lighting above it", 0, 25.0, lighting},
          Probe{"the rest above the passes", 0, 35.0, Layout::kRest},
          Probe{"nothing above the frame", 0, 45.0, Layout::kBackground},
          Probe{"a frame without pass times is all rest", 1, 45.0, Layout::kRest},
          Probe{"the slowest frame reaches the top", 1, 57.0, Layout::kRest},
          Probe{"a short frame", 2, 5.0, Layout::kRest},
          Probe{"above the short frame", 2, 15.0, Layout::kBackground}}) {
        EXPECT_EQ(barColourAt(plot, probe.frame, probe.milliseconds, 60.0), probe.expected) << probe.what;
    }
}

// Each pass is drawn in the colour it registered with; a pass beyond the registered ones is not drawn.
TEST(FrameTimePlot, DrawsEachPassInItsRegisteredColour) {
    const std::vector<vesk::rhi::TimedPass> passes{{"sky", {1, 2, 3}}, {"bloom", {4, 5, 6}}};
    TimedemoFrame only;
    only.milliseconds = 40.0;
    only.passMilliseconds[0] = 10.0;
    only.passMilliseconds[1] = 10.0;
    only.passMilliseconds[2] = 10.0; // measured, but no pass of this run registered it
    const PlotImage plot = plotFrameTimes(std::vector{only}, passes);
    // The slowest frame is exactly 40 ms, and the scale is 40 as well. Sky fills 0 to 10 ms and
    // bloom 10 to 20; the unregistered third time leaves 20 to 30 to the rest, which the probe at
    // 25 shows.
    EXPECT_EQ(barColourAt(plot, 0, 5.0, 40.0), passes[0].colour);
    EXPECT_EQ(barColourAt(plot, 0, 15.0, 40.0), passes[1].colour);
    EXPECT_EQ(barColourAt(plot, 0, 25.0, 40.0), Layout::kRest);
}

TEST(FrameTimePlot, MarksCellChangesAndDrawsTheMedianAndP95) {
    std::vector<TimedemoFrame> frames;
    for (int i = 0; i < 19; ++i) {
        frames.push_back(frame(20.0));
    }
    // One slow frame in twenty sets the scale to 80 ms but leaves the p95 at 20.
    frames.push_back(frame(80.0));
    frames[7].cellChangeMilliseconds = 1.0;
    const PlotImage plot = plotFrameTimes(frames, test::gamePasses());

    // Three rows below the axis, where no bar reaches.
    const int marker = Layout::axisRow() + 3;
    EXPECT_EQ(plot.at(Layout::barLeft(7) + 1, marker), Layout::kCellChange);
    EXPECT_EQ(plot.at(Layout::barLeft(6) + 1, marker), Layout::kBackground);

    // Median and p95 are both 20 ms here, so the p95 line (drawn last) lies over the median's.
    const int row20 =
        Layout::axisRow() - static_cast<int>(std::lround(20.0 / 80.0 * (Layout::kPlotHeight - 1)));
    EXPECT_EQ(plot.at(Layout::barLeft(3) + 1, row20), Layout::kP95);
    // Two rows higher the column is empty again, so neither the bar nor the line extends that far
    // above 20 ms.
    EXPECT_EQ(plot.at(Layout::barLeft(3) + 1, row20 - 2), Layout::kBackground);
}

// With the median (20 ms) well under the p95 (60 ms), each line is drawn at its own height: a
// deleted or misplaced median line cannot hide under the p95's.
TEST(FrameTimePlot, DrawsTheMedianAndP95AtTheirOwnHeights) {
    // 21 frames in all: the middle one, the 11th in order, is still 20 ms, while the p95 falls
    // among the ten of 60 ms.
    std::vector<TimedemoFrame> frames(11, frame(20.0));
    frames.insert(frames.end(), 10, frame(60.0));
    const PlotImage plot = plotFrameTimes(frames, test::gamePasses());

    // Scans one column from top to bottom and collects the rows of a colour, so it finds a line
    // wherever it was drawn.
    const auto rowsOf = [&](PlotImage::Colour colour) {
        std::vector<int> rows;
        for (int y = 0; y < plot.height; ++y) {
            if (plot.at(Layout::barLeft(3) + 1, y) == colour) {
                rows.push_back(y);
            }
        }
        return rows;
    };
    const std::vector<int> medianRows = rowsOf(Layout::kMedian);
    const std::vector<int> p95Rows = rowsOf(Layout::kP95);
    ASSERT_EQ(medianRows.size(), 1u) << "the median line is missing or doubled";
    ASSERT_EQ(p95Rows.size(), 1u) << "the p95 line is missing or doubled";
    const double medianHeight = Layout::axisRow() - medianRows[0];
    const double p95Height = Layout::axisRow() - p95Rows[0];
    // The ratio of the two heights does not depend on the plot's scale; the tolerance allows for
    // rounding to whole rows.
    EXPECT_NEAR(medianHeight / p95Height, 20.0 / 60.0, 0.02) << "the lines are not at 20 and 60 ms";
}

// Without frames there is no slowest one to scale by and no median to draw, yet the image must
// still have its two margins.
TEST(FrameTimePlot, AnEmptyRunIsAnEmptyGrid) {
    const PlotImage plot = plotFrameTimes({}, test::gamePasses());
    EXPECT_EQ(plot.width, 2 * Layout::kMargin);
    EXPECT_EQ(plot.at(0, 0), Layout::kBackground);
}

} // namespace

} // namespace mirefell
