#pragma once

// The enemy's rigid parts and the joints they turn about, in the figure's model space (feet on y = 0,
// facing -Z, right hand at +X, about 2.1 tall). The asset generator builds each part around these
// joints and the game poses the parts about them, so both read this one table.

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace mirefell {

enum class EnemyPart : std::size_t { Torso, Head, Eyes, ArmLeft, ArmRight, LegLeft, LegRight };
inline constexpr std::size_t kEnemyPartCount = 7;

// The OBJ group of each part, in the order of EnemyPart.
inline constexpr std::array<std::string_view, kEnemyPartCount> kEnemyPartNames{
    "Torso", "Head", "Eyes", "ArmLeft", "ArmRight", "LegLeft", "LegRight"};

// The joint each part turns about: the waist for the torso, the neck for head and eyes, the
// shoulders and hips for the limbs.
inline constexpr std::array<glm::vec3, kEnemyPartCount> kEnemyPivots{
    glm::vec3{0.0f, 0.92f, 0.0f},   glm::vec3{0.0f, 1.58f, 0.0f},  glm::vec3{0.0f, 1.58f, 0.0f},
    glm::vec3{-0.43f, 1.42f, 0.0f}, glm::vec3{0.43f, 1.42f, 0.0f}, glm::vec3{-0.15f, 0.92f, 0.0f},
    glm::vec3{0.15f, 0.92f, 0.0f}};

// Hip height: the length of the straight leg from its joint to the sole.
inline constexpr float kEnemyLegLength = 0.92f;
// The club's striking end in the rest pose (held forward and up in the right hand).
inline constexpr glm::vec3 kEnemyClubTip{0.43f, 1.45f, -0.62f};
// The middle of the soles, where a foot meets the floor in the rest pose.
inline constexpr glm::vec3 kEnemySoleLeft{-0.15f, 0.0f, -0.05f};

constexpr std::size_t partIndex(EnemyPart part) {
    return static_cast<std::size_t>(part);
}

constexpr glm::vec3 enemyPivot(EnemyPart part) {
    return kEnemyPivots[partIndex(part)];
}

// The part an OBJ group stands for; none for any other name.
constexpr std::optional<EnemyPart> enemyPartNamed(std::string_view name) {
    for (std::size_t i = 0; i < kEnemyPartCount; ++i) {
        if (kEnemyPartNames[i] == name) {
            return static_cast<EnemyPart>(i);
        }
    }
    return std::nullopt;
}

} // namespace mirefell
