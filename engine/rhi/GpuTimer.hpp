#pragma once

#include <vulkan/vulkan.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk::rhi {

class Device;

// The frame's passes whose GPU time is measured.
enum class GpuPass : std::uint32_t { Shadow, GBuffer, Ssao, Blur, Lighting, Hud, ImGui };
inline constexpr std::size_t kGpuPassCount = 7;

// GPU time of each pass through timestamp queries. Every frame slot has its own query pool, read
// back when the slot comes round again: its fence has been waited on by then, so the results are
// final and reading them never stalls. A device whose queue writes no timestamps measures nothing.
class GpuTimer {
public:
    using PassTimes = std::array<std::optional<double>, kGpuPassCount>; // milliseconds

    GpuTimer(std::shared_ptr<Device> device, std::uint32_t slotCount);
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    // "shadow", "gbuffer", "ssao", "blur", "lighting", "hud", "imgui".
    static std::string_view passName(GpuPass pass);

    bool isAvailable() const { return mAvailable; }

    // At the start of a slot's frame, after its fence: reads what the slot measured last time into
    // the latest pass times, then resets the slot's queries in the new command buffer.
    void beginFrame(vk::CommandBuffer commandBuffer, std::uint32_t slot);
    // Timestamps around one pass of the current frame; nothing happens without timestamp support.
    void begin(vk::CommandBuffer commandBuffer, GpuPass pass);
    void end(vk::CommandBuffer commandBuffer, GpuPass pass);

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
        Scope(GpuTimer* timer, vk::CommandBuffer commandBuffer, GpuPass pass);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GpuTimer* mTimer;
        vk::CommandBuffer mCommandBuffer;
        GpuPass mPass;
    };

private:
    struct Slot {
        vk::QueryPool pool;
        std::uint32_t written = 0; // bit per pass: both of its timestamps were recorded
        std::uint32_t begun = 0;
        bool used = false;
        std::uint64_t frame = 0; // the number of the frame that last used the slot
        // The query holding each pass's start: its own, or the end of the pass timed just before.
        std::array<std::uint32_t, kGpuPassCount> startQuery{};
        std::optional<std::uint32_t> lastEnd; // the latest end timestamp of this frame
    };
    void collect(Slot& slot);

    std::shared_ptr<Device> mDevice;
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
