/*
 * Runs two clocks over the same walk: one restarts when the remaining distance drops enough below
 * its best, the other when the walker leaves its anchor point. Pausing restarts only the second,
 * and a reset makes the next walk call take new starting values.
 */
#include "autoplay/StuckWatch.hpp"

namespace mirefell {

StuckWatch::Verdict StuckWatch::walk(float dt, glm::vec2 position, float remaining) {
    if (!mStarted) {
        mStarted = true;
        mBestRemaining = remaining;
        mSinceProgress = 0.0f;
        mAnchor = position;
        mSinceAnchor = 0.0f;
        return Verdict::Moving;
    }
    // The best moves only by more than kProgress: from 10, reaching 9.2 leaves it, 8.9 replaces
    // it, so small gains still add up.
    if (remaining < mBestRemaining - kProgress) {
        mBestRemaining = remaining;
        mSinceProgress = 0.0f;
    } else {
        mSinceProgress += dt;
    }
    if (glm::distance(position, mAnchor) > kBlockedDistance) {
        mAnchor = position;
        mSinceAnchor = 0.0f;
    } else {
        mSinceAnchor += dt;
    }
    if (mSinceProgress >= kStuckSeconds) {
        reset();
        return Verdict::Stuck;
    }
    if (mSinceAnchor >= kBlockedSeconds) {
        mAnchor = position;
        mSinceAnchor = 0.0f;
        return Verdict::Blocked;
    }
    return Verdict::Moving;
}

void StuckWatch::pause(glm::vec2 position) {
    mAnchor = position;
    mSinceAnchor = 0.0f;
}

void StuckWatch::reset() {
    mStarted = false;
}

} // namespace mirefell
