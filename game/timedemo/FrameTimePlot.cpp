/*
 * Paints the measured frames into an RGB buffer by filling rectangles from back to front:
 * background, grid, bars, then the median and percentile lines, so later layers cover earlier
 * ones. The vertical scale is worked out from the whole run first, and rowOf turns times into
 * pixel rows through it. A frame without a wall-clock time gets no bar and stays out of both
 * statistics, but its column is left blank so later frames keep their places.
 */
#include "timedemo/FrameTimePlot.hpp"

#include "rhi/FrameTimings.hpp"

#include <algorithm>
#include <cmath>

namespace mirefell {

using Layout = FrameTimePlotLayout;

namespace {

// The right and bottom edges are exclusive. Parts outside the image are dropped, and a rectangle
// whose top equals its bottom paints nothing.
void fillRect(PlotImage& image, int left, int top, int right, int bottom, PlotImage::Colour colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            const auto offset = static_cast<std::size_t>((y * image.width + x) * 3);
            std::ranges::copy(colour, image.pixels.begin() + static_cast<std::ptrdiff_t>(offset));
        }
    }
}

// The row of a time on the scale: 0 ms on the axis, `scale` ms on the plot's top row.
int rowOf(double milliseconds, double scale) {
    // On a scale of 30, 15 ms is a share of 0.5: lround(149.5) is 150, so the row is 307 - 150 =
    // 157.
    const double share = std::clamp(milliseconds / scale, 0.0, 1.0);
    return Layout::axisRow() - static_cast<int>(std::lround(share * (Layout::kPlotHeight - 1)));
}

// The slowest frame rounded up to the grid, at least one grid step.
double verticalScale(std::span<const TimedemoFrame> frames) {
    double slowest = 0.0;
    for (const TimedemoFrame& frame : frames) {
        slowest = std::max(slowest, frame.milliseconds.value_or(0.0));
    }
    // A slowest frame of 23.4 ms gives ceil(2.34) = 3 steps, so a scale of 30. The minimum of one
    // step keeps rowOf from dividing by zero when no frame has a time.
    return std::max(1.0, std::ceil(slowest / Layout::kGridMilliseconds)) * Layout::kGridMilliseconds;
}

// The frame's milliseconds must be set, and passMilliseconds must have an entry for each of
// `passes`.
void drawBar(PlotImage& image, const TimedemoFrame& frame, std::span<const vesk::rhi::TimedPass> passes,
             int left, double scale) {
    const int right = left + Layout::kBarWidth;
    double below = 0.0; // milliseconds stacked so far
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        if (!frame.passMilliseconds[pass]) {
            continue;
        }
        // Passes may not rise above the frame's wall-clock time: 8 and 5 ms in a 10 ms frame fill
        // 0 to 8 and 8 to 10.
        const double above = std::min(below + *frame.passMilliseconds[pass], *frame.milliseconds);
        // Both edges are shifted by one row, so the lowest segment covers the axis row and
        // neighbours meet without a gap or an overlap.
        fillRect(image, left, rowOf(above, scale) + 1, right, rowOf(below, scale) + 1, passes[pass].colour);
        below = above;
    }
    fillRect(image, left, rowOf(*frame.milliseconds, scale) + 1, right, rowOf(below, scale) + 1,
             Layout::kRest);
    if (frame.cellChangeMilliseconds) {
        const int top = Layout::axisRow() + 2;
        fillRect(image, left, top, right, top + Layout::kMarkerHeight, Layout::kCellChange);
    }
}

} // namespace

PlotImage::Colour PlotImage::at(int x, int y) const {
    const auto offset = static_cast<std::size_t>((y * width + x) * 3);
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2]};
}

PlotImage plotFrameTimes(std::span<const TimedemoFrame> frames,
                         std::span<const vesk::rhi::TimedPass> passes) {
    PlotImage image;
    image.width = Layout::barLeft(frames.size()) + Layout::kMargin;
    image.height = Layout::axisRow() + 2 + Layout::kMarkerHeight + Layout::kMargin;
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height * 3));
    fillRect(image, 0, 0, image.width, image.height, Layout::kBackground);

    const double scale = verticalScale(frames);
    for (double grid = 0.0; grid <= scale; grid += Layout::kGridMilliseconds) {
        const int row = rowOf(grid, scale);
        fillRect(image, Layout::kMargin, row, image.width - Layout::kMargin, row + 1, Layout::kGrid);
    }
    std::vector<double> totals;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].milliseconds) {
            drawBar(image, frames[i], passes, Layout::barLeft(i), scale);
            totals.push_back(*frames[i].milliseconds);
        }
    }
    const auto line = [&](std::optional<double> milliseconds, PlotImage::Colour colour) {
        if (milliseconds) {
            const int row = rowOf(*milliseconds, scale);
            fillRect(image, Layout::kMargin, row, image.width - Layout::kMargin, row + 1, colour);
        }
    };
    line(vesk::rhi::median(totals), Layout::kMedian);
    line(vesk::rhi::percentile(totals, 0.95), Layout::kP95);
    return image;
}

} // namespace mirefell
