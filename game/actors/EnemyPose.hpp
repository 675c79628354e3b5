#pragma once

#include "actors/EnemyRig.hpp"

#include <glm/glm.hpp>

#include <array>
#include <limits>

namespace mirefell {

// Everything the enemy's pose follows from: its behaviour's state and a few clocks.
struct EnemyMotion {
    static constexpr float kNoBlow = std::numeric_limits<float>::infinity();

    float time = 0.0f;         // seconds alive: the breathing's clock
    float walkPhase = 0.0f;    // gait cycles walked; only the fraction matters
    float walkWeight = 0.0f;   // 0 standing, 1 in full stride
    float windUp = 0.0f;       // progress of the attack's wind-up, 0 to 1 (0 when not attacking)
    float sinceBlow = kNoBlow; // seconds since the last attack resolved
    float recoil = 0.0f;       // 1 when just struck, fading to 0
    float sinceDeath = -1.0f;  // seconds since death; negative while alive
};

// How one kind of enemy walks: the legs' swing to either side and the figure's drawn scale.
struct EnemyGait {
    float legSwing; // radians
    float scale;
};

EnemyGait enemyGait(bool boss);

// World distance covered in one gait cycle (two steps): each step the planted foot passes under the
// hip from front to back, 2 L sin(swing). Advancing the phase by distance moved / stride keeps the
// planted foot still on the floor.
float enemyStrideLength(const EnemyGait& gait);

// Seconds of the fall, of the sinking that follows, and until the body is gone.
inline constexpr float kEnemyFallTime = 0.8f;
inline constexpr float kEnemySinkStart = 1.2f;
inline constexpr float kEnemySinkTime = 1.0f;
inline constexpr float kEnemyDeathTime = kEnemySinkStart + kEnemySinkTime;

// The club arm's turn about the shoulder (radians, positive lifts the club): rising over most of the
// wind-up so the blow can be read coming, held up until it resolves, then swung down and back.
float clubArmAngle(float windUp, float sinceBlow);

// One model-space matrix per part (in the order of EnemyPart), to be applied before the object's own
// transform.
using EnemyPose = std::array<glm::mat4, kEnemyPartCount>;
EnemyPose enemyPose(const EnemyMotion& motion, const EnemyGait& gait);

} // namespace mirefell
