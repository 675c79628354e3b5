/*
 * Makes bursts of short-lived sparks at a contact point, then moves, slows, ages and removes them
 * in time steps. The field appends new bursts at the back of one vector and nothing reorders it,
 * so the earliest bursts stay at the front. Each burst takes its seed from a running counter, so
 * the same series of blows gives the same sparks.
 */
#include "render/Sparks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace mirefell {

namespace {

// Half the cone's opening: wide enough that the burst does not read as a jet.
constexpr float kConeRadians = 1.0f;

// Two directions across `axis`.
std::pair<glm::vec3, glm::vec3> across(const glm::vec3& axis) {
    // The helper must not run along the axis, or the cross product shrinks towards zero and cannot
    // be normalised; a near-vertical axis therefore takes X instead of Y.
    const glm::vec3 helper =
        std::abs(axis.y) < 0.9f ? glm::vec3{0.0f, 1.0f, 0.0f} : glm::vec3{1.0f, 0.0f, 0.0f};
    const glm::vec3 side = glm::normalize(glm::cross(axis, helper));
    return {side, glm::cross(side, axis)};
}

} // namespace

std::vector<Spark> sparkBurst(const glm::vec3& contact, const glm::vec3& outward, std::uint32_t seed) {
    const float length = glm::length(outward);
    // An outward of (1, 0, 0) becomes about (0.89, 0.45, 0); one too short to give a direction
    // sends the burst straight up.
    const glm::vec3 axis = length > 1e-4f
                               ? glm::normalize(glm::normalize(outward) + glm::vec3{0.0f, 0.5f, 0.0f})
                               : glm::vec3{0.0f, 1.0f, 0.0f};
    const auto [side, up] = across(axis);
    std::minstd_rand random(seed + 1);
    const auto unit = [&random] {
        return static_cast<float>(random() - random.min()) / static_cast<float>(random.max() - random.min());
    };
    std::vector<Spark> sparks;
    sparks.reserve(kSparksPerBurst);
    for (int i = 0; i < kSparksPerBurst; ++i) {
        const float around = 2.0f * std::numbers::pi_v<float> * unit();
        // The square root keeps sparks from crowding the cone's middle: a draw of 0.25 gives 0.5
        // radians, not 0.25.
        const float off = kConeRadians * std::sqrt(unit());
        const glm::vec3 direction =
            std::cos(off) * axis + std::sin(off) * (std::cos(around) * side + std::sin(around) * up);
        const float speed = kSparkSpeed * (0.5f + unit());
        // A spread of starting ages, so the burst thins out instead of vanishing in one frame.
        sparks.push_back({.position = contact, .velocity = direction * speed, .age = 0.08f * unit()});
    }
    return sparks;
}

void advanceSparks(std::vector<Spark>& sparks, float dt) {
    // A step longer than 0.25 s would make the factor negative and turn the sparks around, so it
    // stops at zero.
    const float keep = std::max(0.0f, 1.0f - kSparkDrag * dt);
    for (Spark& spark : sparks) {
        spark.position += spark.velocity * dt;
        spark.velocity = spark.velocity * keep - glm::vec3{0.0f, kSparkGravity * dt, 0.0f};
        spark.age += dt;
    }
    std::erase_if(sparks, [](const Spark& spark) { return spark.age >= kSparkLife; });
}

float sparkGlow(const Spark& spark) {
    const float left = std::clamp(1.0f - spark.age / kSparkLife, 0.0f, 1.0f);
    return left * left;
}

void SparkField::burst(const glm::vec3& contact, const glm::vec3& outward) {
    const std::vector<Spark> burst = sparkBurst(contact, outward, mBursts++);
    if (mSparks.size() + burst.size() > kMaxSparks) {
        // The oldest sparks are the dimmest: they make room.
        mSparks.erase(mSparks.begin(), mSparks.begin() + static_cast<std::ptrdiff_t>(
                                                             mSparks.size() + burst.size() - kMaxSparks));
    }
    mSparks.insert(mSparks.end(), burst.begin(), burst.end());
}

} // namespace mirefell
