#pragma once

#include "actors/EnemyKind.hpp"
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

// World distance covered in one gait cycle (two steps): each step the planted foot passes under the
// hip from front to back, 2 L sin(swing). Advancing the phase by distance moved / stride keeps the
// planted foot still on the floor.
float enemyStrideLength(const EnemyGait& gait);

// The club arm's turn about the shoulder (radians, positive lifts the club): rising over most of the
// wind-up so the blow can be read coming, held up until it resolves, then swung down and back in the
// kind's strike and recovery times.
float clubArmAngle(float windUp, float sinceBlow, const EnemyGait& gait);

// One model-space matrix per part (in the order of EnemyPart), to be applied before the object's own
// transform.
using EnemyPose = std::array<glm::mat4, kEnemyPartCount>;
EnemyPose enemyPose(const EnemyMotion& motion, const EnemyGait& gait);

} // namespace mirefell
