#pragma once

#include "scene/Bounds.hpp"
#include "scene/DrawItem.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk {

// What a distance looks like depends on how many pixels the view spreads a unit over: the same plant
// is half as many pixels tall at 640 x 360, or at render scale 0.5, as at 1280 x 720. Distances at which
// a coarser mesh takes over are therefore stated for one reference view, a 45-degree vertical field of
// view on a target 720 pixels tall (the largest the game runs at), and scaled to the view at hand.
inline constexpr float kReferenceViewHeight = 720.0f;
inline constexpr float kReferenceFieldOfViewDegrees = 45.0f;

// Pixels one unit spans one unit in front of the camera, for a perspective `projection` drawn into a
// target `targetHeight` pixels tall.
float pixelsPerUnit(const glm::mat4& projection, std::uint32_t targetHeight);

// Pixels per unit of the reference view.
float referencePixelsPerUnit();

// The distance at which the reference view shows a thing as large as a view of `viewPixelsPerUnit`
// shows it at `distance`.
float referenceDistance(float distance, float viewPixelsPerUnit);

// Distance from `point` to the nearest point of `box` (0 inside it).
float distanceToBox(const glm::vec3& point, const Aabb& box);

// The level to draw: 0 the full mesh, i the coarser mesh that takes over from `switchDistances[i - 1]`
// (reference distances, ascending) for a thing `distance` away in a view of `viewPixelsPerUnit`.
std::size_t chooseDetailLevel(std::span<const float> switchDistances, float distance,
                              float viewPixelsPerUnit);

// The coarser mesh of `meshes` that takes over for a thing `distance` away in a view of
// `viewPixelsPerUnit`; null where the full mesh is drawn.
const Geometry* distantMeshAt(const DistantMeshes& meshes, float distance, float viewPixelsPerUnit);

} // namespace vesk
