#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

// Push constants of the shadow-cube pass (range 0 of the shadow pipeline, vertex and fragment stages).
struct ShadowPushConstants {
    glm::mat4 lightProjection{1.0f};
    glm::mat4 faceView{1.0f};
    glm::mat4 model{1.0f};
    glm::vec4 lightPosition{0.0f, 0.0f, 0.0f, 1.0f};
};
static_assert(sizeof(ShadowPushConstants) == 208);
static_assert(offsetof(ShadowPushConstants, faceView) == 64);
static_assert(offsetof(ShadowPushConstants, model) == 128);
static_assert(offsetof(ShadowPushConstants, lightPosition) == 192);

// The shadow cube's planes; the lighting shader repeats them to turn a distance into a face depth.
inline constexpr float kShadowFarPlane = 25.0f;
inline constexpr float kShadowNearPlane = 0.1f;

// 90-degree, square, right-handed projection with depth 0..1 and no Y flip.
glm::mat4 makeLightProjection();

// View matrices of the six cube faces (+X, -X, +Y, -Y, +Z, -Z) seen from the light.
std::array<glm::mat4, 6> makeCubeFaceViews(const glm::vec3& lightPosition);
