/*
 * Turns ground directions into yaws and key presses without keeping state between calls. Both
 * choosers try the eight key combinations, turned into world steps at the current yaw, and write
 * the best one into the command. One scores by alignment with a wanted direction, the other by how
 * far outside the threats' ranges a walk would end.
 */
#include "autoplay/Steering.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mirefell {

namespace autoplay {

namespace {

struct KeyCombination {
    float forward; // components along the ground front and right
    float right;
    bool w, s, a, d;
};

constexpr float kHalf = 0.70710678f;
// How finely a way out is checked for walkable ground.
constexpr float kRaySample = 0.25f;
// The order matters: entry 4 is S alone, the fallback when no way out is walkable, and on equal
// scores the earlier entry wins. Diagonals use kHalf so that they are unit length like the
// straight ones.
constexpr std::array<KeyCombination, 8> kCombinations{{
    {1.0f, 0.0f, true, false, false, false},
    {kHalf, kHalf, true, false, false, true},
    {0.0f, 1.0f, false, false, false, true},
    {-kHalf, kHalf, false, true, false, true},
    {-1.0f, 0.0f, false, true, false, false},
    {-kHalf, -kHalf, false, true, true, false},
    {0.0f, -1.0f, false, false, true, false},
    {kHalf, -kHalf, true, false, true, false},
}};

glm::vec2 groundRight(float yaw) {
    const glm::vec2 front = groundFront(yaw);
    return {-front.y, front.x};
}

// Writes all four movement keys, so a key set earlier in the command does not stay pressed beside
// the new choice.
void apply(BotCommand& command, const KeyCombination& keys) {
    command.forward = keys.w;
    command.back = keys.s;
    command.left = keys.a;
    command.right = keys.d;
}

glm::vec2 stepOf(const KeyCombination& keys, float yaw) {
    return groundFront(yaw) * keys.forward + groundRight(yaw) * keys.right;
}

} // namespace

float yawTowards(glm::vec2 direction) {
    return glm::degrees(std::atan2(direction.x, -direction.y));
}

// fmod keeps the sign of its dividend, so one correction by a full turn is enough. From 350 to 10
// gives -340, then 20; exactly -180 becomes 180.
float yawDifference(float from, float to) {
    float difference = std::fmod(to - from, 360.0f);
    if (difference > 180.0f) {
        difference -= 360.0f;
    } else if (difference <= -180.0f) {
        difference += 360.0f;
    }
    return difference;
}

glm::vec2 groundFront(float yaw) {
    const float radians = glm::radians(yaw);
    return {std::sin(radians), -std::cos(radians)};
}

void pressKeysToward(BotCommand& command, float yaw, glm::vec2 direction) {
    if (glm::length(direction) <= 0.0f) {
        apply(command, {0.0f, 0.0f, false, false, false, false});
        return;
    }
    const glm::vec2 wanted = glm::normalize(direction);
    const KeyCombination* best = &kCombinations[0];
    // Below any dot product of two unit vectors, so the first combination is always taken as a
    // start.
    float bestAlignment = -2.0f;
    for (const auto& keys : kCombinations) {
        const float alignment = glm::dot(stepOf(keys, yaw), wanted);
        if (alignment > bestAlignment) {
            bestAlignment = alignment;
            best = &keys;
        }
    }
    apply(command, *best);
}

void pressKeysAwayFrom(BotCommand& command, float yaw, glm::vec2 player, glm::vec2 threat, float stepLength,
                       const std::function<bool(glm::vec2)>& walkable) {
    // With a range of 0 the margin is the plain distance to the threat.
    const Threat threats[] = {{threat, 0.0f}};
    pressKeysAwayFromAll(command, yaw, player, threats, stepLength, walkable);
}

void pressKeysAwayFromAll(BotCommand& command, float yaw, glm::vec2 player, std::span<const Threat> threats,
                          float stepLength, const std::function<bool(glm::vec2)>& walkable) {
    if (threats.empty()) {
        apply(command, {0.0f, 0.0f, false, false, false, false});
        return;
    }
    const KeyCombination* best = nullptr;
    float bestMargin = -std::numeric_limits<float>::infinity();
    for (const auto& keys : kCombinations) {
        glm::vec2 end = player;
        // At least one sample is taken even for a tiny step. A step of 0.6 gives three samples,
        // 0.2 apart.
        const int samples = std::max(1, static_cast<int>(std::ceil(stepLength / kRaySample)));
        for (int i = 1; i <= samples; ++i) {
            const glm::vec2 next =
                player + stepOf(keys, yaw) * (stepLength * static_cast<float>(i) / samples);
            // An empty function counts as walkable everywhere. Stopping at the first bad sample
            // keeps the walk from jumping across a gap or wall to good ground beyond.
            if (walkable && !walkable(next)) {
                break;
            }
            end = next;
        }
        // Not even the first sample was reached, so standing still cannot win as a way out.
        if (end == player) {
            continue;
        }
        float margin = std::numeric_limits<float>::infinity();
        for (const Threat& threat : threats) {
            // Negative inside a threat's range. Ending 3 from a threat of range 2 and 5 from one
            // of range 4.5 gives margins 1 and 0.5, so 0.5 counts.
            margin = std::min(margin, glm::distance(end, threat.position) - threat.range);
        }
        if (margin > bestMargin) {
            bestMargin = margin;
            best = &keys;
        }
    }
    apply(command, best != nullptr ? *best : kCombinations[4]);
}

} // namespace autoplay

} // namespace mirefell
