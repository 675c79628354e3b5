#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// How far the eye dips at a footfall and sways towards the foot that carries the body (units).
// Small on purpose: a bob the player notices is already too much.
inline constexpr float kBobDip = 0.035f;
inline constexpr float kBobSway = 0.015f;

// The eye's offset (x along the view's right, y up) at `stridePhase` (0 to 1 through one step; 0 is a
// footfall), on the left or the right foot, times `weight` (0 standing, 1 walking). The eye is lowest
// when a foot lands and back at its height midway through the step.
glm::vec2 headBobOffset(float stridePhase, bool leftFoot, float weight);

// Eases the bob's weight towards 1 while walking and 0 while standing, so that starting and stopping
// do not jerk the view. A weight of 0 stays 0 when `enabled` is off (the head_bob setting).
float headBobWeight(float weight, bool walking, bool enabled, float dt);

} // namespace mirefell
