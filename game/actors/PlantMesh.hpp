#pragma once

#include "rhi/Vertex.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace mirefell {

// The dungeon's plant is grown by a bracketed L-system read by a 3D turtle. The rule string is both
// the axiom and the expansion of every X; it is interpreted recursively, never rewritten.
inline constexpr const char* kPlantRule = "F+[[X]-X]-F[-FX]+X";
inline constexpr int kPlantMaxLevel = 5; // levels 0 to 4 draw

struct PlantTurtle {
    glm::vec3 position{0.0f};
    float elevation = -0.34906584f; // -20 degrees: the plant grows mostly downwards, drawn mirrored
    float heading = 0.0f;
    std::vector<glm::vec3> positionStack;
    std::vector<float> elevationStack;
    // The level of every segment drawn so far, in drawing order.
    std::vector<std::uint8_t> segmentLevels;
};

struct PlantMesh {
    std::vector<vesk::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint8_t> segmentLevels; // one per segment
};

// Interprets the rule string at `level`, appending one segment per F.
void expandPlant(PlantTurtle& turtle, int level, std::vector<vesk::Vertex>& vertices);

// Appends the eight vertices of one tapered, open four-sided prism from start to end.
void addPlantSegment(const glm::vec3& start, const glm::vec3& end, int level,
                     std::vector<vesk::Vertex>& vertices);

// The index list of `segmentCount` segments of `verticesPerSegment` vertices each, every segment wound
// by `pattern` (indices into its own vertices).
std::vector<std::uint32_t> segmentIndices(std::span<const std::uint32_t> pattern,
                                          std::uint32_t verticesPerSegment, std::size_t segmentCount);

// Eight triangles per segment around the prism's four sides.
std::vector<std::uint32_t> plantIndices(std::size_t segmentCount);

// The whole deterministic plant: 1023 segments, 8184 vertices, 24552 indices.
PlantMesh growPlantMesh();

// The same plant with only the segments below `maxLevel`: the stem and branches without the finest
// twigs, which hold three quarters of the triangles but little of the silhouette. The shadow pass
// draws it for plants away from the light.
PlantMesh coarsePlantMesh(const PlantMesh& plant, int maxLevel);

} // namespace mirefell
