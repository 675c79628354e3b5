#pragma once

#include "actors/PlantMesh.hpp"

namespace mirefell {

// The plant as it is drawn far from the camera. Beyond a few metres a twig is a handful of pixels wide
// and its square cross-section shows only as a width and a shade, so every segment becomes a
// three-sided prism: six triangles instead of eight, with the corner radius chosen so that the prism's
// width, averaged over the directions it is seen from, is the square's (the mean width of a convex
// cross-section is its perimeter over pi), and the same horizontal corner normals, so its shading spans
// the same directions. The segments keep their places, lengths and levels, and the plant its outline:
// dropping the finest twigs instead would thin out two thirds of what the plant covers.
inline constexpr std::uint32_t kDistantPlantVerticesPerSegment = 6;

// The segments of `plant` below `maxLevel`, each as a three-sided prism, in the plant's order.
PlantMesh distantPlantMesh(const PlantMesh& plant, int maxLevel = kPlantMaxLevel);

// Appends the six vertices of one tapered, open three-sided prism from start to end, the corners
// `startRadius` and `endRadius` from the axis.
void addThreeSidedSegment(const glm::vec3& start, const glm::vec3& end, float startRadius, float endRadius,
                          std::vector<vesk::Vertex>& vertices);

// Six triangles per segment around the prism's three sides, wound as the full plant's.
std::vector<std::uint32_t> threeSidedIndices(std::size_t segmentCount);

} // namespace mirefell
