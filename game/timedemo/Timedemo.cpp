/*
 * Collects a run's timings frame by frame and turns them into report lines and a checksum.
 * beginFrame drives it: each call closes the frame opened by the call before, takes in any GPU
 * times that have arrived, then opens the next. GPU results come back later than the frame they
 * belong to, so they are matched by the timer's frame number, while cell changes go to the frame
 * still open. Once the run has finished, nothing more is recorded.
 */
#include "timedemo/Timedemo.hpp"

#include "rhi/FrameTimings.hpp"

#include <algorithm>
#include <bit>
#include <format>
#include <numeric>

namespace mirefell {

using vesk::rhi::GpuTimer;

std::string formatTimedemoSummary(const TimedemoResults& results) {
    const std::vector<double>& frames = results.frameMilliseconds;
    const double totalMs = std::accumulate(frames.begin(), frames.end(), 0.0);
    const double seconds = totalMs / 1000.0;
    // 200 frames in 4000 ms are 4 s, so 50 fps. A run with no measured time reports 0 instead of
    // dividing by zero.
    const double fps = totalMs > 0.0 ? static_cast<double>(frames.size()) / seconds : 0.0;
    std::string line = std::format("timedemo: {} frames, {:.2f} s, {:.2f} fps mean, frame median {:.1f} ms, "
                                   "p95 {:.1f} ms, ",
                                   frames.size(), seconds, fps, vesk::rhi::median(frames).value_or(0.0),
                                   vesk::rhi::percentile(frames, 0.95).value_or(0.0));
    if (!results.gpuTimingAvailable) {
        return line + "gpu not available";
    }
    line += "gpu median ms:";
    for (std::size_t i = 0; i < results.passes.size(); ++i) {
        const auto value = vesk::rhi::median(results.passMilliseconds[i]);
        line += std::format("{} {} ", i == 0 ? "" : ",", results.passes[i].name);
        line += value ? std::format("{:.2f}", *value) : "-";
    }
    return line;
}

std::string formatTimedemoCpuSummary(const TimedemoResults& results) {
    const auto milliseconds = [](std::optional<double> value, int digits) {
        return value ? std::format("{:.{}f} ms", *value, digits) : std::string("-");
    };
    const std::vector<double>& changes = results.cellChangeMilliseconds;
    // std::ranges::max needs at least one element, so an empty list has to be caught first.
    const std::optional<double> longest =
        changes.empty() ? std::nullopt : std::optional(std::ranges::max(changes));
    return std::format("timedemo cpu: update and record median {}, p95 {}; {} cell changes, longest {}",
                       milliseconds(vesk::rhi::median(results.cpuMilliseconds), 2),
                       milliseconds(vesk::rhi::percentile(results.cpuMilliseconds, 0.95), 2), changes.size(),
                       milliseconds(longest, 1));
}

std::uint32_t timedemoChecksum(std::span<const glm::vec3> positions) {
    constexpr std::uint32_t kOffsetBasis = 2166136261u;
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t hash = kOffsetBasis;
    for (const glm::vec3& position : positions) {
        for (int axis = 0; axis < 3; ++axis) {
            // Hashing the bit pattern makes even 0.0 and -0.0 differ. The shifts feed the low byte
            // first whatever the machine's byte order, and the unsigned product wraps at 32 bits
            // by definition.
            const auto bits = std::bit_cast<std::uint32_t>(position[axis]);
            for (int shift = 0; shift < 32; shift += 8) {
                hash = (hash ^ ((bits >> shift) & 0xFFu)) * kPrime;
            }
        }
    }
    return hash;
}

std::string formatTimedemoChecksum(std::span<const glm::vec3> positions) {
    // The first position is taken to be the player's. Without the check for an empty span, 0 - 1
    // would wrap to a huge count.
    const std::size_t enemies = positions.empty() ? 0 : positions.size() - 1;
    return std::format("Timedemo checksum: {:08x} (the player and {} {})", timedemoChecksum(positions),
                       enemies, enemies == 1 ? "enemy" : "enemies");
}

void Timedemo::recordCellChange(double milliseconds) {
    if (finished()) {
        return;
    }
    mResults.cellChangeMilliseconds.push_back(milliseconds);
    // The change happened inside the frame that is still running.
    if (!mResults.frames.empty()) {
        // Several changes in one frame add up: 3 ms and 4 ms leave 7 ms on the frame but two
        // entries in the list above.
        std::optional<double>& change = mResults.frames.back().cellChangeMilliseconds;
        change = change.value_or(0.0) + milliseconds;
    }
}

void Timedemo::collectGpuTimes(const GpuTimer& timer) {
    // An unchanged count means latest() still holds times already taken, and reading them again
    // would count them twice in the medians.
    if (timer.completedFrames() == mGpuFramesSeen) {
        return;
    }
    mGpuFramesSeen = timer.completedFrames();
    const GpuTimer::PassTimes& times = timer.latest();
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i]) {
            mResults.passMilliseconds[i].push_back(*times[i]);
        }
    }
    // The position found here also indexes mResults.frames, as both vectors grow together. Times
    // whose frame number is not found still count in the per-pass lists.
    const auto row = std::ranges::find(mGpuFrameNumbers, timer.latestFrame());
    if (row != mGpuFrameNumbers.end()) {
        mResults.frames[static_cast<std::size_t>(row - mGpuFrameNumbers.begin())].passMilliseconds = times;
    }
}

float Timedemo::beginFrame(const GpuTimer* timer, std::optional<double> previousFrameCpuMilliseconds) {
    // The counter keeps rising so that justFinished() holds for one call only. The demo time stays
    // at its end, 200 * 0.05 = 10 s.
    if (finished()) {
        ++mFrame;
        return static_cast<float>(kFrames) * kStep;
    }
    const Clock::time_point now = Clock::now();
    // The first interval would include start-up, so measuring starts with the second frame.
    if (mLast) {
        const double milliseconds = std::chrono::duration<double, std::milli>(now - *mLast).count();
        mResults.frameMilliseconds.push_back(milliseconds);
        if (previousFrameCpuMilliseconds) {
            mResults.cpuMilliseconds.push_back(*previousFrameCpuMilliseconds);
        }
        // back() is still the previous frame here, because the new one is appended further down.
        // It exists whenever mLast is set, since the call that first set mLast also appended a
        // frame.
        mResults.frames.back().milliseconds = milliseconds;
        mResults.frames.back().cpuMilliseconds = previousFrameCpuMilliseconds;
    }
    mLast = now;
    mResults.gpuTimingAvailable = timer != nullptr && timer->isAvailable();
    // Passes register as they are made; the list is taken as it stands at each frame.
    if (timer != nullptr && timer->passes().size() != mResults.passes.size()) {
        mResults.passes = timer->passes();
    }
    if (mResults.gpuTimingAvailable) {
        collectGpuTimes(*timer);
    }
    // Every frame but the one that completes the run is measured when the next one begins.
    if (mFrame < kFrames) {
        mResults.frames.emplace_back();
        // Exactly one number is added per frame, with 0 as a filler when there is no GPU timing,
        // to keep the two vectors in step.
        mGpuFrameNumbers.push_back(mResults.gpuTimingAvailable ? timer->currentFrame() : 0);
    }
    // The first call returns 0 s. Call 201 measures the 200th frame, returns 10 s and leaves
    // mFrame at 201, which makes finished() true.
    return static_cast<float>(mFrame++) * kStep;
}

} // namespace mirefell
