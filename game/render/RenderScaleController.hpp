#pragma once

#include <vector>

namespace mirefell {

// render_scale=auto: picks the 3D passes' render scale from the measured frame times so the game holds
// its target frame rate. Every half second of frames it looks at their median (one slow frame does not
// move it) and, outside a band around the target, moves the scale to where its pixel count would meet
// the target: down when frames run over the band's top, up only when they run well under the target,
// aiming a little below the target, so a steady load settles instead of flickering between two scales.
// Scales are multiples of 0.05 from 0.25 to 1, so the targets are rebuilt only on a real change.
// Half the window's size is the usual floor: a scale is taken below it only after a window measured at
// 0.5 still ran over the band, so a machine that can hold the target at 0.5 never sees a coarser
// picture, and one that cannot still gets its frame rate. Crossing that floor is logged with the reason.
class RenderScaleController {
public:
    static constexpr float kMinScale = 0.25f;
    static constexpr float kUsualMinScale = 0.5f;
    static constexpr float kMaxScale = 1.0f;
    static constexpr float kStep = 0.05f;
    static constexpr float kWindowSeconds = 0.5f;
    // Frames slower than target x kSlowBand shrink the scale; faster than target x kFastBand grow it.
    static constexpr float kSlowBand = 1.08f;
    static constexpr float kFastBand = 0.75f;
    // Where a change aims, as a share of the target frame time.
    static constexpr float kAimDown = 0.95f;
    static constexpr float kAimUp = 0.9f;
    // Growing is cautious: at most this much per window.
    static constexpr float kMaxGrowth = 0.25f;

    explicit RenderScaleController(float targetFps, float initialScale = kMaxScale);

    // One frame's wall-clock time in seconds; returns the scale for the frames that follow.
    float update(float frameSeconds);
    float scale() const { return mScale; }
    float targetFps() const { return mTargetFps; }

private:
    // The scale for a window whose median frame took `medianSeconds`.
    float decide(float medianSeconds) const;
    // Logs a move across the usual floor, with the window's median that caused it.
    void explainFloorCrossing(float before, float medianSeconds) const;

    float mTargetFps;
    float mScale;
    std::vector<float> mWindow; // this window's frame times
    float mWindowSeconds = 0.0f;
};

} // namespace mirefell
