#pragma once

#include "rhi/GpuTimer.hpp"

#include <glm/glm.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mirefell {

// Everything measured about one frame of the run, for the frame-by-frame file. A frame runs from one
// start of the demo's update to the next, so its time holds its own recording, the GPU's work and
// presentation, and the next frame's wait for an image and the game's update before the demo's.
struct TimedemoFrame {
    std::optional<double> milliseconds;    // wall clock; none for a frame still running at the end
    std::optional<double> cpuMilliseconds; // main-thread CPU time of updating and recording it
    vesk::rhi::GpuTimer::PassTimes passMilliseconds{}; // each pass it recorded, once its times came back
                                                       // (indexed like TimedemoResults::passes)
    std::optional<double> cellChangeMilliseconds;      // rooms placed during its time, when any
};

// Results of a timedemo run and the one line that reports them.
struct TimedemoResults {
    std::vector<double> frameMilliseconds;    // wall-clock time of each measured frame
    std::vector<vesk::rhi::TimedPass> passes; // the timed passes, as the GPU timer lists them
    std::array<std::vector<double>, vesk::rhi::GpuTimer::kMaxPasses> passMilliseconds; // per pass, per frame
    bool gpuTimingAvailable = true;
    std::vector<double> cpuMilliseconds;        // main-thread CPU time of updating and recording each frame
    std::vector<double> cellChangeMilliseconds; // wall-clock time of each cell change on the walk
    std::vector<TimedemoFrame> frames;          // every measured frame, in order
};

// "timedemo: N frames, S s, F fps mean, frame median M ms, p95 P ms, gpu median ms: shadow ..., ...";
// a pass never measured reads "-" (as does one whose every time read backwards), and without timestamp
// support the GPU part is "gpu not available".
std::string formatTimedemoSummary(const TimedemoResults& results);

// The second line, on what the processor spends: "timedemo cpu: update and record median M ms, p95 P ms;
// N cell changes, longest L ms", with "-" for what was never measured.
std::string formatTimedemoCpuSummary(const TimedemoResults& results);

// Where the demo ended, in one number: FNV-1a over the exact bits of every coordinate, in order, so two
// runs agree only when every body stands exactly where it stood in the other.
std::uint32_t timedemoChecksum(std::span<const glm::vec3> positions);

// The third line: "Timedemo checksum: 0a1b2c3d (the player and N enemies)", from the player's position
// followed by every enemy's.
std::string formatTimedemoChecksum(std::span<const glm::vec3> positions);

// The timedemo's clock and its measurements: a fixed number of frames at a fixed time step, each
// frame's wall-clock time, and the GPU pass times as they come back from the device.
class Timedemo {
public:
    static constexpr std::uint32_t kFrames = 200;
    static constexpr float kStep = 1.0f / 20.0f; // seconds of game time per frame
    static constexpr float kWalkSpeed = 4.5f;    // units per second: three rooms in ten seconds
    static constexpr std::size_t kRooms = 4;
    static constexpr std::uint32_t kSeed = 1; // the dungeon when --seed picks none

    // Called once per frame before the frame is recorded; returns the demo time of this frame.
    // `previousFrameCpuMilliseconds` is the CPU time of updating and recording the frame before, when
    // known.
    float beginFrame(const vesk::rhi::GpuTimer* timer,
                     std::optional<double> previousFrameCpuMilliseconds = std::nullopt);
    // A cell change during the walk and how long placing the rooms around the new cell took.
    void recordCellChange(double milliseconds);
    bool finished() const { return mFrame > kFrames; }
    // True on the one frame that completes the run (the application may still run a frame or two
    // before it quits; those are neither measured nor reported again).
    bool justFinished() const { return mFrame == kFrames + 1; }
    const TimedemoResults& results() const { return mResults; }

private:
    using Clock = std::chrono::steady_clock;
    // Files the GPU times that came back since the last frame under the frames they measured.
    void collectGpuTimes(const vesk::rhi::GpuTimer& timer);

    std::uint32_t mFrame = 0;
    std::optional<Clock::time_point> mLast;
    std::uint64_t mGpuFramesSeen = 0;
    TimedemoResults mResults;
    std::vector<std::uint64_t> mGpuFrameNumbers; // the GPU timer's number of each of mResults.frames
};

} // namespace mirefell
