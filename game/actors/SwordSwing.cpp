/*
 * Computes the sword's pose and decides which owners a swing has newly hit. update follows the
 * anchor on each call, swinging or not; after begin it also turns the blade out and back, and
 * passes the previous and current blade poses to the sweep callback. The hit set, previous pose
 * and timers last for one swing and are cleared at its end, so the next can hit the same owners
 * again.
 */
#include "actors/SwordSwing.hpp"

#include <algorithm>
#include <cmath>

namespace mirefell {

namespace {

glm::quat normalizedOrIdentity(const glm::quat& q) {
    float length = glm::length(q);
    // Written as a negated test so that a NaN length also falls back to the identity.
    if (!(length > 0.0f)) {
        return glm::quat{1.0f, 0.0f, 0.0f, 0.0f};
    }
    return q / length;
}

} // namespace

glm::quat swordRestRotation() {
    glm::vec3 axis{-std::cos(glm::radians(35.0f)), 0.0f, -std::sin(glm::radians(35.0f))};
    return glm::angleAxis(glm::radians(20.0f), glm::normalize(axis));
}

float swingAngleDegrees(float t, float peakDegrees) {
    // Rises and falls in straight lines: 0 at t = 0, half the peak at 0.25, the peak at 0.5 and 0
    // again at 1.
    return (1.0f - std::abs(2.0f * t - 1.0f)) * peakDegrees;
}

glm::vec3 swingAxis(const std::array<glm::vec3, 3>& basis) {
    const auto& [front, right, up] = basis;
    return glm::normalize(-right - 0.2f * front + 0.5f * up);
}

SwordSwing::SwordSwing(const glm::quat& restRotation) : mRestRotation(restRotation) {}

bool SwordSwing::begin() {
    if (mSwinging) {
        return false;
    }
    mSwinging = true;
    return true;
}

std::vector<void*> SwordSwing::update(float dt, const glm::vec3& anchorPosition,
                                      const glm::quat& anchorRotation,
                                      const std::array<glm::vec3, 3>& cameraBasis, const BladeSweep& sweep) {
    mPosition = anchorPosition;
    mRotation = normalizedOrIdentity(anchorRotation * mRestRotation);
    std::vector<void*> newHits;
    if (!mSwinging) {
        return newHits;
    }

    // The hit-stop uses up frame time before the swing does: with 0.01 left and a dt of 0.016, the
    // swing advances by 0.006.
    const float frozen = std::min(dt, mHitStop);
    mHitStop -= frozen;
    mSwingTime += dt - frozen;
    float t = std::clamp(mSwingTime / kDuration, 0.0f, 1.0f);
    float angle = glm::radians(swingAngleDegrees(t, kPeakDegrees));
    mRotation = normalizedOrIdentity(glm::angleAxis(angle, swingAxis(cameraBasis)) * mRotation);

    BladePose blade{mPosition + mRotation * kBladeOffset, mRotation};
    // A sweep needs two poses, so a swing's first update only records where the blade starts.
    if (!mPreviousPose) {
        mPreviousPose = blade;
        return newHits;
    }
    if (sweep) {
        for (void* owner : sweep(*mPreviousPose, blade)) {
            if (owner != nullptr && mHits.insert(owner).second) {
                newHits.push_back(owner);
            }
        }
    }
    mPreviousPose = blade;
    if (!newHits.empty()) {
        // The blade holds still for the hit-stop (the swing's own time stands, so it ends that much
        // later and sweeps nothing in between), even on the swing's last frame: the swing ends once the
        // blade moves again.
        mHitStop = kHitStopTime;
        return newHits;
    }
    if (mSwingTime >= kDuration) {
        mSwinging = false;
        mSwingTime = 0.0f;
        mHitStop = 0.0f;
        mHits.clear();
        mPreviousPose.reset();
    }
    return newHits;
}

} // namespace mirefell
