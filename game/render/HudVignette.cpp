/*
 * Turns changes in health into a colour tint for the screen's edge. Each update ages two timers,
 * restarts one when health falls or rises, and stores the health for the next comparison. The tint
 * is then computed on demand from that state without changing it, so update has to run first for
 * the current frame to show.
 */
#include "render/HudVignette.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

constexpr float kDamageStrength = 0.7f;
constexpr float kPulseStrength = 0.35f;
constexpr float kHealStrength = 0.4f;

// 1 at age 0, falling to 0 at `span`; 0 outside.
float fade(float age, float span) {
    if (age < 0.0f || age >= span) {
        return 0.0f;
    }
    // Squaring makes the fade drop fast at first: halfway through the span it is already down to
    // 0.25.
    const float left = 1.0f - age / span;
    return left * left;
}

} // namespace

VignetteTint vignetteTint(float damageAge, float healAge, float health, float time, float damageSide) {
    const float blow = kDamageStrength * fade(damageAge, kDamageFade);
    float red = blow;
    if (health < kLowHealth && health > 0.0f) {
        // The beat starts at 0 and, at 0.8 pulses a second, peaks after 0.625 s and returns to 0
        // at 1.25 s.
        const float beat = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * kLowHealthPulse * time);
        red = std::max(red, kPulseStrength * beat);
    }
    const float heal = kHealStrength * fade(healAge, kHealFade);
    const float strength = std::min(red + heal, 1.0f);
    // Leaving here keeps red + heal above 0 for the divisions below.
    if (strength <= 0.0f) {
        return {};
    }
    // Only the blow's own red leans; the pulse and the healing cover both sides alike.
    const float side = std::clamp(damageSide, -1.0f, 1.0f) * kBlowLean * blow / (red + heal);
    return {
        .color = (kDamageColor * red + kHealColor * heal) / (red + heal), .strength = strength, .side = side};
}

float blowSide(const glm::vec3& from, const glm::vec3& eye, const glm::vec3& right) {
    const glm::vec2 towards{from.x - eye.x, from.z - eye.z};
    const glm::vec2 flatRight{right.x, right.z};
    const float lengths = glm::length(towards) * glm::length(flatRight);
    if (lengths <= 1e-6f) {
        return 0.0f;
    }
    return std::clamp(glm::dot(towards, flatRight) / lengths, -1.0f, 1.0f);
}

void HudVignette::update(float health, bool ended, float dt, float blowSide) {
    mTime += dt;
    // A negative age means no event yet and has to stay negative, or the tint would appear
    // unprompted.
    const auto age = [dt](float& value) { value = value >= 0.0f ? value + dt : value; };
    age(mDamageAge);
    age(mHealAge);
    // A new game starts at full health: that rise is no healing.
    if (ended || mEnded || !mKnown) {
        mDamageAge = -1.0f;
        mHealAge = -1.0f;
    } else if (health < mLastHealth) {
        mDamageAge = 0.0f;
        mDamageSide = blowSide;
    } else if (health > mLastHealth) {
        mHealAge = 0.0f;
    }
    mKnown = true;
    mEnded = ended;
    mLastHealth = health;
}

VignetteTint HudVignette::tint() const {
    return mEnded ? VignetteTint{} : vignetteTint(mDamageAge, mHealAge, mLastHealth, mTime, mDamageSide);
}

} // namespace mirefell
