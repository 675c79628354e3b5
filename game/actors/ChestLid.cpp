/*
 * Moves the lid one way: open() starts it, update() advances it and finally latches mOpened.
 */
#include "actors/ChestLid.hpp"

#include <algorithm>

namespace mirefell {

void ChestLid::open() {
    if (!mOpened) {
        mOpening = true;
    }
}

void ChestLid::update(float dt) {
    if (!mOpening) {
        return;
    }
    // The rates double as end values: after 0.5 s the angle is 0.25, and min stops a long frame
    // overshooting.
    mOffset = glm::min(kOffsetRate, mOffset + kOffsetRate * dt);
    mAngle = std::min(kAngleRate, mAngle + kAngleRate * dt);
    mOpenTime += dt;
    if (mOpenTime > 1.0f) {
        mOpening = false;
        mOpened = true;
    }
}

bool ChestLid::canOpen(const glm::vec3& chestPosition, const glm::vec3& playerPosition) const {
    return glm::distance(chestPosition, playerPosition) < kOpenRange && !mOpening && !mOpened;
}

} // namespace mirefell
