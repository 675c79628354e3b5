#pragma once

#include <vulkan/vulkan.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::rhi {

class Device;

// A pass whose GPU time is measured, as the pass registered it: the name the timings panel, the logs
// and the frame files show, and the colour the pass is plotted in (8-bit RGB).
struct TimedPass {
    std::string name;
    std::array<std::uint8_t, 3> colour{};
};

// GPU time of each pass through timestamp queries. Every frame slot has its own query pool, read
// back when the slot comes round again: its fence has been waited on by then, so the results are
// final and reading them never stalls. A device whose queue writes no timestamps measures nothing.
//
// The timer knows no pass of its own: each pass registers itself when it is made, and every list of
// times (the panel, the frame file, the summary line) shows the passes in the order they registered.
class GpuTimer {
public:
    static constexpr std::size_t kMaxPasses = 16;
    // Milliseconds, indexed like passes(); entries past the registered passes stay empty.
    using PassTimes = std::array<std::optional<double>, kMaxPasses>;

    // Stands for one registered pass.
    struct PassId {
        std::uint32_t index = 0;
    };

    GpuTimer(std::shared_ptr<Device> device, std::uint32_t slotCount);
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    // Adds a pass to the timed list, or finds it there: a pass made again (a renderer rebuilt on the
    // same device) keeps its place and its first colour. More than kMaxPasses is a programming error.
    PassId registerPass(std::string_view name, std::array<std::uint8_t, 3> colour);
    // Every registered pass, in the order of registration.
    const std::vector<TimedPass>& passes() const { return mPasses; }

    bool isAvailable() const { return mAvailable; }

    // At the start of a slot's frame, after its fence: reads what the slot measured last time into
    // the latest pass times, then resets the slot's queries in the new command buffer.
    void beginFrame(vk::CommandBuffer commandBuffer, std::uint32_t slot);
    // Timestamps around one pass of the current frame; nothing happens without timestamp support.
    void begin(vk::CommandBuffer commandBuffer, PassId pass);
    void end(vk::CommandBuffer commandBuffer, PassId pass);

    // The most recent finished frame's pass times; a pass that frame did not record has none.
    const PassTimes& latest() const { return mLatest; }
    // Each pass's most recent time, from whichever frame last recorded it (the debug view skips
    // the game's passes; their last game-frame times stay here).
    const PassTimes& lastMeasured() const { return mLastMeasured; }
    // Counts the frames whose times reached `latest`.
    std::uint64_t completedFrames() const { return mCompletedFrames; }
    // Frames are numbered from 0 in the order they begin: the number of the frame being recorded now,
    // and of the frame whose times are in `latest` (times arrive a slot's round after their frame).
    std::uint64_t currentFrame() const { return mFramesBegun == 0 ? 0 : mFramesBegun - 1; }
    std::uint64_t latestFrame() const { return mLatestFrame; }

    // Brackets a pass: begin on construction, end on destruction.
    class Scope {
    public:
        Scope(GpuTimer* timer, vk::CommandBuffer commandBuffer, PassId pass);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GpuTimer* mTimer;
        vk::CommandBuffer mCommandBuffer;
        PassId mPass;
    };

private:
    struct Slot {
        vk::QueryPool pool;
        std::uint32_t written = 0; // bit per pass: both of its timestamps were recorded
        std::uint32_t begun = 0;
        bool used = false;
        std::uint64_t frame = 0; // the number of the frame that last used the slot
        // The query holding each pass's start: its own, or the end of the pass timed just before.
        std::array<std::uint32_t, kMaxPasses> startQuery{};
        std::optional<std::uint32_t> lastEnd; // the latest end timestamp of this frame
    };
    void collect(Slot& slot);

    std::shared_ptr<Device> mDevice;
    std::vector<TimedPass> mPasses;
    bool mAvailable = false;
    float mPeriodNanoseconds = 1.0f;
    std::uint32_t mValidBits = 64;
    std::vector<Slot> mSlots;
    std::uint32_t mCurrent = 0;
    PassTimes mLatest{};
    PassTimes mLastMeasured{};
    std::uint64_t mCompletedFrames = 0;
    std::uint64_t mFramesBegun = 0;
    std::uint64_t mLatestFrame = 0;
};

} // namespace vesk::rhi
