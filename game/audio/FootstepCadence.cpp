/*
 * Turns successive body positions into footfalls by counting down the ground distance left to the
 * next step.
 */
#include "audio/FootstepCadence.hpp"

namespace mirefell {

bool FootstepCadence::advance(const glm::vec3& position) {
    const glm::vec2 moved{position.x - mLast.x, position.z - mLast.z};
    const bool known = mHasPosition;
    mHasPosition = true;
    mLast = position;
    const float distance = glm::length(moved);
    mWalking = false;
    if (!known || distance > kTeleport) {
        return false;
    }
    if (distance <= 1e-4f) {
        // Standing still: the next walk starts with a step.
        mToNextStep = kFirstStep;
        return false;
    }
    mWalking = true;
    mToNextStep -= distance;
    if (mToNextStep > 0.0f) {
        return false;
    }
    // Adding keeps the overshoot: 0.5 left minus a 0.6 move gives -0.1, so the next step is 1.9
    // away.
    mToNextStep += kStride;
    ++mSteps;
    return true;
}

} // namespace mirefell
