#include "rhi/GpuTimer.hpp"

#include "rhi/Device.hpp"
#include "rhi/FrameTimings.hpp"

namespace vesk::rhi {

namespace {

constexpr std::uint32_t kQueriesPerSlot = 2 * kGpuPassCount;

std::uint32_t bitOf(GpuPass pass) {
    return 1u << static_cast<std::uint32_t>(pass);
}

std::uint32_t firstQuery(GpuPass pass) {
    return 2 * static_cast<std::uint32_t>(pass);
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

std::string_view GpuTimer::passName(GpuPass pass) {
    switch (pass) {
    case GpuPass::Shadow:
        return "shadow";
    case GpuPass::GBuffer:
        return "gbuffer";
    case GpuPass::Ssao:
        return "ssao";
    case GpuPass::Blur:
        return "blur";
    case GpuPass::Lighting:
        return "lighting";
    case GpuPass::Hud:
        return "hud";
    case GpuPass::ImGui:
        return "imgui";
    }
    return "unknown";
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
    for (std::size_t i = 0; read && i < kGpuPassCount; ++i) {
        const auto pass = static_cast<GpuPass>(i);
        if ((slot.written & bitOf(pass)) == 0) {
            continue;
        }
        const std::uint32_t start = slot.startQuery[i];
        const std::uint32_t end = firstQuery(pass) + 1;
        if (data[2 * start + 1] == 0 || data[2 * end + 1] == 0) {
            continue;
        }
        times[i] = ticksToMilliseconds(data[2 * start], data[2 * end], mPeriodNanoseconds, mValidBits);
        mLastMeasured[i] = times[i];
    }
    mLatest = times;
    mLatestFrame = slot.frame;
    ++mCompletedFrames;
}

void GpuTimer::begin(vk::CommandBuffer commandBuffer, GpuPass pass) {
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
        slot.startQuery[static_cast<std::size_t>(pass)] = *slot.lastEnd;
        return;
    }
    slot.startQuery[static_cast<std::size_t>(pass)] = firstQuery(pass);
    commandBuffer.writeTimestamp2(vk::PipelineStageFlagBits2::eAllCommands, slot.pool, firstQuery(pass));
}

void GpuTimer::end(vk::CommandBuffer commandBuffer, GpuPass pass) {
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

GpuTimer::Scope::Scope(GpuTimer* timer, vk::CommandBuffer commandBuffer, GpuPass pass)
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
