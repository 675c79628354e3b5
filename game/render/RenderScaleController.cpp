#include "render/RenderScaleController.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace mirefell {

namespace {

// Down to the nearest step, within the limits.
float quantise(float scale) {
    // A little slack, so 0.7 computed as 0.69999 stays 0.7.
    const float steps = std::floor(scale / RenderScaleController::kStep + 1e-3f);
    return std::clamp(steps * RenderScaleController::kStep, RenderScaleController::kMinScale,
                      RenderScaleController::kMaxScale);
}

} // namespace

RenderScaleController::RenderScaleController(float targetFps, float initialScale)
    : mTargetFps(targetFps), mScale(quantise(initialScale)) {}

float RenderScaleController::update(float frameSeconds) {
    mWindow.push_back(frameSeconds);
    mWindowSeconds += frameSeconds;
    if (mWindowSeconds < kWindowSeconds) {
        return mScale;
    }
    auto middle = mWindow.begin() + static_cast<std::ptrdiff_t>(mWindow.size() / 2);
    std::ranges::nth_element(mWindow, middle);
    const float before = mScale;
    mScale = decide(*middle);
    explainFloorCrossing(before, *middle);
    mWindow.clear();
    mWindowSeconds = 0.0f;
    return mScale;
}

float RenderScaleController::decide(float medianSeconds) const {
    const float target = 1.0f / mTargetFps;
    // The 3D passes cost about their pixel count, the square of the scale: the scale that would
    // make this window's frames take `aim` of the target.
    const auto scaleFor = [&](float aim) { return mScale * std::sqrt(aim * target / medianSeconds); };
    if (medianSeconds > target * kSlowBand) {
        // Below half size only from half size: the frames measured there were still too slow.
        const float floor = mScale > kUsualMinScale ? kUsualMinScale : kMinScale;
        return std::min(mScale, std::max(floor, quantise(scaleFor(kAimDown))));
    }
    if (medianSeconds < target * kFastBand) {
        return std::max(mScale, quantise(std::min(scaleFor(kAimUp), mScale + kMaxGrowth)));
    }
    return mScale;
}

void RenderScaleController::explainFloorCrossing(float before, float medianSeconds) const {
    if (before >= kUsualMinScale && mScale < kUsualMinScale) {
        spdlog::info("Automatic render scale: {:.0f} fps is out of reach at {:.2f} (median frame {:.1f} ms); going "
                     "below it, down to {:.2f} at most",
                     mTargetFps, kUsualMinScale, medianSeconds * 1000.0f, kMinScale);
    } else if (before < kUsualMinScale && mScale >= kUsualMinScale) {
        spdlog::info("Automatic render scale: back at {:.2f} or above (median frame {:.1f} ms)", kUsualMinScale,
                     medianSeconds * 1000.0f);
    }
}

} // namespace mirefell
