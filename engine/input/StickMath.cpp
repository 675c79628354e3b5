/*
 * Converts raw stick values to the unit range, cuts out the centre of a stick and turns a
 * trigger's position into single presses.
 */
#include "input/StickMath.hpp"

#include <algorithm>

namespace vesk::input {

float axisToUnit(std::int16_t value) {
    // The range is one longer on the negative side.
    return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
}

glm::vec2 applyDeadZone(glm::vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    // The negated test also sends a NaN length here, and a length of 0 never reaches the division
    // below.
    if (!(length > deadZone) || deadZone >= 1.0f) {
        return glm::vec2(0.0f);
    }
    // With a dead zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
    const float scaled = (std::min(length, 1.0f) - deadZone) / (1.0f - deadZone);
    return stick / length * scaled;
}

bool TriggerButton::update(float value) {
    if (!mPressed && value > kTriggerPressed) {
        mPressed = true;
        return true;
    }
    if (mPressed && value < kTriggerReleased) {
        mPressed = false;
    }
    return false;
}

} // namespace vesk::input
