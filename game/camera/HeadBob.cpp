#include "camera/HeadBob.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

// Weight per second: the bob is fully there a fifth of a second after the first step.
constexpr float kWeightRate = 5.0f;

} // namespace

glm::vec2 headBobOffset(float stridePhase, bool leftFoot, float weight) {
    if (weight <= 0.0f) {
        return glm::vec2{0.0f};
    }
    const float turn = 2.0f * std::numbers::pi_v<float> * stridePhase;
    const float dip = -kBobDip * 0.5f * (1.0f + std::cos(turn));
    const float sway = kBobSway * std::sin(0.5f * turn) * (leftFoot ? -1.0f : 1.0f);
    return glm::vec2{sway, dip} * std::min(weight, 1.0f);
}

float headBobWeight(float weight, bool walking, bool enabled, float dt) {
    if (!enabled) {
        return 0.0f;
    }
    const float target = walking ? 1.0f : 0.0f;
    const float step = kWeightRate * std::max(dt, 0.0f);
    return weight < target ? std::min(weight + step, target) : std::max(weight - step, target);
}

} // namespace mirefell
