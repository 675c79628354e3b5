#pragma once

#include <array>
#include <cstddef>

namespace vesk {

namespace rhi {
class GpuTimer;
}

// The debug view's timing window: a graph of recent frame times and the GPU time of each pass of
// the last finished frame ("not available" on a device without timestamps).
class FrameTimingPanel {
public:
    // One frame's wall-clock time, in milliseconds.
    void addFrameTime(float milliseconds);
    // Builds the ImGui window; call between ImGui's new frame and its render.
    void draw(const rhi::GpuTimer* timer) const;

private:
    static constexpr std::size_t kHistory = 120;
    std::array<float, kHistory> mFrameTimes{};
    std::size_t mNext = 0; // oldest entry, overwritten next
};

} // namespace vesk
