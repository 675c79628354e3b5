#pragma once

#include "timedemo/Timedemo.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace mirefell {

// An RGB picture, rows top to bottom, three bytes a pixel.
struct PlotImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    using Colour = std::array<std::uint8_t, 3>;
    Colour at(int x, int y) const;
};

// How the frame-time plot is laid out and coloured, so a reader (and a test) can find a frame's bar.
struct FrameTimePlotLayout {
    static constexpr int kMargin = 8;
    static constexpr int kBarWidth = 3;
    static constexpr int kBarPitch = 4; // a bar and a one-pixel gap
    static constexpr int kPlotHeight = 300;
    static constexpr int kMarkerHeight = 4; // the cell-change strip under the axis
    static constexpr double kGridMilliseconds = 10.0;

    static constexpr PlotImage::Colour kBackground{24, 24, 28};
    static constexpr PlotImage::Colour kGrid{56, 56, 64};
    static constexpr PlotImage::Colour kRest{150, 150, 150}; // the frame's time outside the passes
    static constexpr PlotImage::Colour kCellChange{240, 40, 40};
    static constexpr PlotImage::Colour kMedian{255, 255, 255};
    static constexpr PlotImage::Colour kP95{255, 150, 0};

    // The left edge of frame `frame`'s bar, and the row of the axis (0 ms).
    static int barLeft(std::size_t frame) { return kMargin + static_cast<int>(frame) * kBarPitch; }
    static int axisRow() { return kMargin + kPlotHeight - 1; }
};

// One bar per frame, as tall as its wall-clock time: stacked from the bottom, the GPU time of each pass
// (the frames' pass times are indexed like `passes`) in the colour it registered with, then the rest of the
// frame (waiting, presentation, the CPU) in grey. A red mark under the bar flags a frame that changed cells.
// Lines across: the median frame (white) and the 95th percentile (orange), over a grid every 10 ms. The
// vertical scale runs to the slowest frame, rounded up to the grid.
PlotImage plotFrameTimes(std::span<const TimedemoFrame> frames, std::span<const vesk::rhi::TimedPass> passes);

} // namespace mirefell
