#include "actors/PlantDistantMesh.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

constexpr std::uint32_t kFullVerticesPerSegment = 8;

// A square of half-side r (corners r * sqrt 2 from the axis) has perimeter 8 r; an equilateral
// triangle of corner radius R has perimeter 3 sqrt 3 R. Equal perimeters give equal mean widths.
constexpr float kCornerRadiusPerHalfSide = 8.0f / (3.0f * std::numbers::sqrt3_v<float>);

// The corners go round in the order of the square's, from its first corner's direction (225 degrees
// in the u, v plane), so the faces are wound the same way.
constexpr float kFirstCornerAngle = 1.25f * std::numbers::pi_v<float>;
constexpr float kCornerStep = 2.0f * std::numbers::pi_v<float> / 3.0f;

// The segment's axis end points and half-sides, read back from the full prism: opposite corners
// average to the axis, and a corner lies half-side * sqrt 2 from it.
struct SegmentAxis {
    glm::vec3 start;
    glm::vec3 end;
    float startHalfSide;
    float endHalfSide;
};

SegmentAxis segmentAxis(const vesk::Vertex* corners) {
    SegmentAxis axis;
    axis.start = (corners[0].position + corners[4].position) * 0.5f;
    axis.end = (corners[1].position + corners[5].position) * 0.5f;
    axis.startHalfSide = glm::length(corners[0].position - axis.start) / std::numbers::sqrt2_v<float>;
    axis.endHalfSide = glm::length(corners[1].position - axis.end) / std::numbers::sqrt2_v<float>;
    return axis;
}

} // namespace

void addThreeSidedSegment(const glm::vec3& start, const glm::vec3& end, float startRadius, float endRadius,
                          std::vector<vesk::Vertex>& vertices) {
    // The same frame as the full plant's segments (see addPlantSegment).
    const glm::vec3 d = glm::normalize(end - start);
    const glm::vec3 u = glm::normalize(glm::vec3{d.z, 0.0f, -d.x});
    const glm::vec3 v = glm::normalize(glm::cross(d, u));
    const glm::vec4 tangent{d, 0.0f};
    for (int corner = 0; corner < 3; ++corner) {
        const float angle = kFirstCornerAngle + kCornerStep * static_cast<float>(corner);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const glm::vec3 offset = c * u + s * v;
        // As in the full plant, a corner's normal is its direction in the u, v plane laid into the
        // horizontal plane, not turned with the segment.
        const glm::vec3 normal{c, 0.0f, s};
        const glm::vec3 startPosition = start + startRadius * offset;
        const glm::vec3 endPosition = end + endRadius * offset;
        vertices.push_back({startPosition, normal, {startPosition.x, startPosition.y}, tangent});
        vertices.push_back({endPosition, normal, {endPosition.x, endPosition.y}, tangent});
    }
}

std::vector<std::uint32_t> threeSidedIndices(std::size_t segmentCount) {
    constexpr std::array<std::uint32_t, 18> pattern{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 0, 0, 5, 1};
    return segmentIndices(pattern, kDistantPlantVerticesPerSegment, segmentCount);
}

PlantMesh distantPlantMesh(const PlantMesh& plant, int maxLevel) {
    PlantMesh distant;
    distant.vertices.reserve(plant.segmentLevels.size() * kDistantPlantVerticesPerSegment);
    for (std::size_t segment = 0; segment < plant.segmentLevels.size(); ++segment) {
        if (plant.segmentLevels[segment] >= maxLevel) {
            continue;
        }
        const SegmentAxis axis = segmentAxis(&plant.vertices[segment * kFullVerticesPerSegment]);
        addThreeSidedSegment(axis.start, axis.end, axis.startHalfSide * kCornerRadiusPerHalfSide,
                             axis.endHalfSide * kCornerRadiusPerHalfSide, distant.vertices);
        distant.segmentLevels.push_back(plant.segmentLevels[segment]);
    }
    distant.indices = threeSidedIndices(distant.segmentLevels.size());
    return distant;
}

} // namespace mirefell
