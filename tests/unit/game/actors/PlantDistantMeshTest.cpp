#include "actors/PlantDistantMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

namespace mirefell {

namespace {

// The mean of every other vertex from the first: the axis point of the corners at one end.
glm::vec3 axisStart(std::span<const vesk::Vertex> corners) {
    glm::vec3 sum{0.0f};
    float count = 0.0f;
    for (std::size_t k = 0; k < corners.size(); k += 2) {
        sum += corners[k].position;
        count += 1.0f;
    }
    return sum / count;
}

// The length of the start cross-section's outline (corners are every other vertex).
float startPerimeter(std::span<const vesk::Vertex> corners) {
    float perimeter = 0.0f;
    for (std::size_t k = 0; k < corners.size(); k += 2) {
        perimeter += glm::length(corners[(k + 2) % corners.size()].position - corners[k].position);
    }
    return perimeter;
}

// +1 when every triangle of the mesh faces away from its segment's axis start, -1 when every one faces
// towards it, 0 when they disagree.
int facing(const PlantMesh& mesh, std::size_t verticesPerSegment) {
    const std::size_t indicesPerSegment = verticesPerSegment * 3;
    int sign = 0;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
        const std::size_t segment = first / indicesPerSegment;
        const glm::vec3 axis =
            axisStart(std::span(mesh.vertices).subspan(segment * verticesPerSegment, verticesPerSegment));
        const glm::vec3 a = mesh.vertices[mesh.indices[first]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[first + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[first + 2]].position;
        const float outwards = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - axis);
        const int here = outwards > 0.0f ? 1 : -1;
        if (sign != 0 && here != sign) {
            return 0;
        }
        sign = here;
    }
    return sign;
}

TEST(PlantDistantMesh, HasSixTrianglesPerSegment) {
    const PlantMesh plant = growPlantMesh();
    const PlantMesh distant = distantPlantMesh(plant);
    EXPECT_EQ(distant.vertices.size(), 1023u * 6);
    EXPECT_EQ(distant.indices.size(), 1023u * 18);
    EXPECT_EQ(distant.segmentLevels, plant.segmentLevels);
    for (std::uint32_t index : distant.indices) {
        ASSERT_LT(index, distant.vertices.size());
    }
    // Below level 4: the stem and branches only.
    EXPECT_EQ(distantPlantMesh(plant, 4).segmentLevels.size(), 255u);
}

TEST(PlantDistantMesh, KeepsEverySegmentsAxisAndOutlineLength) {
    const PlantMesh plant = growPlantMesh();
    const PlantMesh distant = distantPlantMesh(plant);
    for (std::size_t s = 0; s < plant.segmentLevels.size(); ++s) {
        const auto full = std::span(plant.vertices).subspan(s * 8, 8);
        const auto three = std::span(distant.vertices).subspan(s * 6, 6);
        for (int end = 0; end < 2; ++end) {
            const glm::vec3 fullAxis = axisStart(full.subspan(static_cast<std::size_t>(end)));
            const glm::vec3 threeAxis = axisStart(three.subspan(static_cast<std::size_t>(end)));
            ASSERT_LT(glm::length(fullAxis - threeAxis), 1e-5f) << "segment " << s << ", end " << end;
        }
        // Equal outlines give equal widths on average over the directions the segment is seen from.
        ASSERT_NEAR(startPerimeter(three), startPerimeter(full), 1e-4f * startPerimeter(full))
            << "segment " << s;
    }
}

TEST(PlantDistantMesh, FacesTheSameWayAsTheFullPlant) {
    const PlantMesh plant = growPlantMesh();
    const int full = facing(plant, 8);
    ASSERT_NE(full, 0) << "the full plant's triangles disagree";
    EXPECT_EQ(facing(distantPlantMesh(plant), kDistantPlantVerticesPerSegment), full);
}

TEST(PlantDistantMesh, NormalsAreHorizontalUnitVectors) {
    for (const vesk::Vertex& vertex : distantPlantMesh(growPlantMesh()).vertices) {
        ASSERT_EQ(vertex.normal.y, 0.0f);
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        ASSERT_EQ(vertex.texCoord, glm::vec2(vertex.position.x, vertex.position.y));
    }
}

} // namespace

} // namespace mirefell
