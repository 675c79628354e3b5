#include "rhi/GpuTimer.hpp"

#include "core/Fatal.hpp"
#include "rhi/Device.hpp"
#include "rhi/FrameTimings.hpp"

#include <algorithm>

namespace vesk::rhi {

namespace {

// Room for every pass that may register, so registering never rebuilds the pools.
constexpr std::uint32_t kQueriesPerSlot = 2 * GpuTimer::kMaxPasses;
static_assert(GpuTimer::kMaxPasses <= 32, "a slot keeps one bit per pass in 32-bit masks");

std::uint32_t bitOf(GpuTimer::PassId pass) {
    return 1u << pass.index;
}

std::uint32_t firstQuery(GpuTimer::PassId pass) {
    return 2 * pass.index;
}

} // namespace

GpuTimer::GpuTimer(std::shared_ptr<Device> device, std::uint32_t slotCount) : mDevice(std::move(device)) {
    mValidBits = mDevice->getQueueFamilyProperties().queueFamilyProperties.timestampValidBits;
    mPeriodNanoseconds = mDevice->getProperties().properties.limits.timestampPeriod;
    mAvailable = mValidBits > 0 && mPeriodNanoseconds > 0.0f;
    if (!mAvailable) {
        return;
    }
    mSlots.resize(slotCount);
    for (Slot& slot : mSlots) {
        slot.pool = mDevice->getHandle().createQueryPool(
            vk::QueryPoolCreateInfo{.queryType = vk::QueryType::eTimestamp, .queryCount = kQueriesPerSlot});
    }
}

GpuTimer::~GpuTimer() {
    for (Slot& slot : mSlots) {
        mDevice->getHandle().destroyQueryPool(slot.pool);
    }
}

GpuTimer::PassId GpuTimer::registerPass(std::string_view name, std::array<std::uint8_t, 3> colour) {
    const auto found = std::ranges::find(mPasses, name, &TimedPass::name);
    if (found != mPasses.end()) {
        return PassId{static_cast<std::uint32_t>(found - mPasses.begin())};
    }
    if (mPasses.size() == kMaxPasses) {
        fatal("Cannot time the GPU pass {}: {} passes are timed already", name, kMaxPasses);
    }
    mPasses.push_back(TimedPass{.name = std::string(name), .colour = colour});
    return PassId{static_cast<std::uint32_t>(mPasses.size() - 1)};
}

void GpuTimer::beginFrame(vk::CommandBuffer commandBuffer, std::uint32_t slot) {
    if (!mAvailable) {
        return;
    }
    mCurrent = slot % static_cast<std::uint32_t>(mSlots.size());
    Slot& current = mSlots[mCurrent];
    if (current.used) {
        collect(current);
    }
    commandBuffer.resetQueryPool(current.pool, 0, kQueriesPerSlot);
    current.written = 0;
    current.begun = 0;
    current.lastEnd.reset();
    current.used = true;
    current.frame = mFramesBegun++;
}

void GpuTimer::collect(Slot& slot) {
    PassTimes times{};
    // Value and availability word of every query; queries never written stay unavailable.
    std::array<std::uint64_t, 2 * kQueriesPerSlot> data{};
    const vk::Result result = mDevice->getHandle().getQueryPoolResults(
        slot.pool, 0, kQueriesPerSlot, sizeof(data), data.data(), 2 * sizeof(std::uint64_t),
        vk::QueryResultFlagBits::e64 | vk::QueryResultFlagBits::eWithAvailability);
    // Not ready (cannot happen after the slot's fence) or lost: this frame measured nothing.
    const bool read = result == vk::Result::eSuccess || result == vk::Result::eNotReady;
    for (std::size_t i = 0; read && i < mPasses.size(); ++i) {
        const PassId pass{static_cast<std::uint32_t>(i)};
        if ((slot.written & bitOf(pass)) == 0) {
            continue;
        }
        const std::uint32_t start = slot.startQuery[i];
        const std::uint32_t end = firstQuery(pass) + 1;
        if (data[2 * start + 1] == 0 || data[2 * end + 1] == 0) {
            continue;
        }
        // A pair that reads backwards measured nothing; it keeps the last good time.
        times[i] = ticksToMilliseconds(data[2 * start], data[2 * end], mPeriodNanoseconds, mValidBits);
        if (times[i]) {
            mLastMeasured[i] = times[i];
        }
    }
    mLatest = times;
    mLatestFrame = slot.frame;
    ++mCompletedFrames;
}

void GpuTimer::begin(vk::CommandBuffer commandBuffer, PassId pass) {
    if (!mAvailable) {
        return;
    }
    Slot& slot = mSlots[mCurrent];
    if (!slot.used || (slot.begun & bitOf(pass)) != 0) {
        return; // no frame begun, or the pass was already timed this frame
    }
    slot.begun |= bitOf(pass);
    // Passes follow one another: the previous pass's end is this one's start (whatever was recorded
    // in between, a barrier or two, counts to this pass). Each timestamp makes the software device
    // finish the work before it, so sharing them saves half of those waits.
    const bool noOtherOpen = (slot.begun & ~slot.written) == bitOf(pass);
    if (slot.lastEnd && noOtherOpen) {
        slot.startQuery[pass.index] = *slot.lastEnd;
        return;
    }
    slot.startQuery[pass.index] = firstQuery(pass);
    commandBuffer.writeTimestamp2(vk::PipelineStageFlagBits2::eAllCommands, slot.pool, firstQuery(pass));
}

void GpuTimer::end(vk::CommandBuffer commandBuffer, PassId pass) {
    if (!mAvailable) {
        return;
    }
    Slot& slot = mSlots[mCurrent];
    if ((slot.begun & bitOf(pass)) == 0 || (slot.written & bitOf(pass)) != 0) {
        return;
    }
    slot.written |= bitOf(pass);
    commandBuffer.writeTimestamp2(vk::PipelineStageFlagBits2::eAllCommands, slot.pool, firstQuery(pass) + 1);
    slot.lastEnd = firstQuery(pass) + 1;
}

GpuTimer::Scope::Scope(GpuTimer* timer, vk::CommandBuffer commandBuffer, PassId pass)
    : mTimer(timer), mCommandBuffer(commandBuffer), mPass(pass) {
    if (mTimer != nullptr) {
        mTimer->begin(mCommandBuffer, mPass);
    }
}

GpuTimer::Scope::~Scope() {
    if (mTimer != nullptr) {
        mTimer->end(mCommandBuffer, mPass);
    }
}

} // namespace vesk::rhi
