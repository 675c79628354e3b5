#pragma once

#include "scene/Bounds.hpp"
#include "scene/CameraUniform.hpp"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mirefell {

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

// The cube's face size for a target `height` lines high. Below 540 lines a face has 256 texels: a
// texel then covers as much of the screen as one of 512 does at 720 lines, so shadow edges look
// the same, for a third of the shadow pass at 640 x 360. Taller targets keep 512.
std::uint32_t shadowFaceSize(std::uint32_t height);

// 90-degree, square, right-handed projection with depth 0..1 and no Y flip.
glm::mat4 makeLightProjection();

// View matrices of the six cube faces (+X, -X, +Y, -Y, +Z, -Z) seen from the light.
std::array<glm::mat4, 6> makeCubeFaceViews(const glm::vec3& lightPosition);

// With a light held inside the camera's frustum (the torch, within `kHeldLightReach` of the eye),
// every direction from it would be needed for the surfaces just around it. Surfaces nearer the eye than the
// light plus this are left out of the face areas below and read the cleared, lit cube: from the held torch
// that is the first unit ahead of the eye, where a shadow would need a caster between the torch and a surface
// within arm's reach. The floor stays in, 1.8 below the eye. Each tenth less widens the side faces' areas a
// good deal.
inline constexpr float kShadowLightClearance = 0.5f;
inline constexpr float kHeldLightReach = 1.0f;

// A rectangle of one cube face in the face's normalised device coordinates (-1..1 on both axes).
struct ShadowFaceArea {
    glm::vec2 min{1.0f};
    glm::vec2 max{-1.0f};
    bool isEmpty() const { return min.x >= max.x || min.y >= max.y; }
};

// For each cube face, the part the lighting pass can look up: where the light sees the surfaces
// the camera shows (its frustum, as far as the light reaches, within the box around the surfaces
// there are). The rest of each face is never read, so the shadow pass rasterises only these parts:
// for a camera looking level about one face's worth instead of all six.
std::array<ShadowFaceArea, 6> shadowFaceAreas(const vesk::CameraUniform& camera,
                                              const glm::vec3& lightPosition, const vesk::Aabb& receivers);

// The corners of the convex region inside all `planes` (a, b, c, d with a x + b y + c z + d >= 0
// inside); none if the region is empty. The region must be bounded.
std::vector<glm::vec3> convexCorners(std::span<const glm::vec4> planes);

// Maps `area` of a face onto the whole clip square; times the face's view-projection it gives the
// frustum of that area alone, for culling the face's casters.
glm::mat4 cropToArea(const ShadowFaceArea& area);

// The texels of a `size` x `size` face that cover `area`, widened by `margin` texels for the
// lighting pass's filtered lookups; x, y, width, height.
glm::ivec4 areaTexels(const ShadowFaceArea& area, int size, int margin);

} // namespace mirefell
