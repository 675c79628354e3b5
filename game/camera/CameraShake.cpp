#include "camera/CameraShake.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

// A nod that snapped to its full turn in one frame would read as a glitch; this long it takes to get
// there.
constexpr float kPunchAttack = 0.03f;
// The yaw trembles at another rate than the pitch, so the hit shakes the view around, not along a line.
constexpr float kYawRateRatio = 1.37f;
constexpr float kYawShare = 0.6f;

} // namespace

glm::vec2 shakeOffset(const ShakeKick& kick, float age, float scale) {
    if (age < 0.0f || age >= kick.duration || scale <= 0.0f || kick.duration <= 0.0f) {
        return glm::vec2{0.0f};
    }
    // A quadratic fade reaches zero with a flat end, so the view settles without a jolt.
    const float left = 1.0f - age / kick.duration;
    const float amplitude = kick.degrees * std::min(scale, 1.0f) * left * left;
    if (kick.frequency <= 0.0f) {
        // The punch: the view dips, as if the blade's stop ran up the arm.
        return {-amplitude * std::min(age / kPunchAttack, 1.0f), 0.0f};
    }
    const float turn = 2.0f * std::numbers::pi_v<float> * kick.frequency * age;
    return {amplitude * std::sin(turn), kYawShare * amplitude * std::sin(kYawRateRatio * turn + 1.1f)};
}

void CameraShake::setScale(float scale) {
    mScale = std::clamp(scale, 0.0f, 1.0f);
}

void CameraShake::kick(Kind kind) {
    mRunning[kind == Kind::Punch ? 0 : 1].age = 0.0f;
}

void CameraShake::advance(float dt) {
    for (Running& running : mRunning) {
        if (running.age >= 0.0f) {
            running.age += dt;
            if (running.age >= running.kick.duration) {
                running.age = -1.0f;
            }
        }
    }
}

glm::vec2 CameraShake::offset() const {
    glm::vec2 sum{0.0f};
    for (const Running& running : mRunning) {
        sum += shakeOffset(running.kick, running.age, mScale);
    }
    return sum;
}

} // namespace mirefell
