/*
 * Pins the geometry of the generated plant, from its totals and bounds down to one segment's
 * corners, and of the coarser copy made from it. The checks lean on one vertex layout: a segment
 * owns eight consecutive vertices, four corners that each give a start vertex and then its end
 * vertex. Stepping by eight therefore visits segments, and averaging opposite corners recovers the
 * centre line. growPlantMesh supplies whole plants, while plantIndices, addPlantSegment and
 * expandPlant are also called directly to check single stages.
 */
#include "actors/PlantMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace mirefell {

namespace {

TEST(PlantMesh, HasTheDocumentedSize) {
    PlantMesh mesh = growPlantMesh();
    EXPECT_EQ(mesh.vertices.size(), 8184u);
    EXPECT_EQ(mesh.indices.size(), 24552u);
    // The levels hold 3, 12, 48, 192 and 768 segments, 1023 in all; at 8 vertices and 24 indices
    // each, that gives the 8184 and 24552 above.
    EXPECT_EQ(mesh.vertices.size() / 8, 3u * (1 + 4 + 16 + 64 + 256));
}

TEST(PlantMesh, IsDeterministic) {
    PlantMesh first = growPlantMesh();
    PlantMesh second = growPlantMesh();
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    ASSERT_EQ(first.indices, second.indices);
    // The byte comparison reads as many vertices as the first mesh has, so the sizes must have
    // matched before it runs.
    EXPECT_EQ(std::memcmp(first.vertices.data(), second.vertices.data(),
                          first.vertices.size() * sizeof(vesk::Vertex)),
              0);
}

TEST(PlantMesh, FirstSegmentRunsDownTwentyDegreesAlongX) {
    PlantMesh mesh = growPlantMesh();
    // The four corner offsets cancel, so the corner means are the segment's end points.
    glm::vec3 start{0.0f}, end{0.0f};
    // Even vertices lie at the segment's start and the odd ones after them at its end, so k takes
    // every second one.
    for (int k = 0; k < 8; k += 2) {
        start += mesh.vertices[k].position / 4.0f;
        end += mesh.vertices[k + 1].position / 4.0f;
    }
    EXPECT_NEAR(glm::length(start), 0.0f, 1e-6f);
    EXPECT_NEAR(end.x, 0.25f * std::cos(glm::radians(20.0f)), 1e-5f);
    EXPECT_NEAR(end.y, -0.25f * std::sin(glm::radians(20.0f)), 1e-5f);
    EXPECT_NEAR(end.z, 0.0f, 1e-6f);
    // The same end point as plain numbers, independent of the formula: 0.25 * 0.9397 = 0.2349 and
    // 0.25 * 0.3420 = 0.0855.
    EXPECT_NEAR(end.x, 0.2349f, 1e-4f);
    EXPECT_NEAR(end.y, -0.0855f, 1e-4f);
    glm::vec4 tangent = mesh.vertices[0].tangent;
    EXPECT_NEAR(tangent.x, std::cos(glm::radians(20.0f)), 1e-5f);
    EXPECT_NEAR(tangent.y, -std::sin(glm::radians(20.0f)), 1e-5f);
    EXPECT_EQ(tangent.w, 0.0f);
}

TEST(PlantMesh, SkeletonStaysWithinTheDocumentedBounds) {
    PlantMesh mesh = growPlantMesh();
    // The limits start inside out, so the first point replaces both of them.
    glm::vec3 low{1e9f}, high{-1e9f};
    // Opposite corners of a segment's cross-section average to the turtle's path.
    for (std::size_t s = 0; s < mesh.vertices.size(); s += 8) {
        for (std::size_t end = 0; end < 2; ++end) {
            // Vertices s and s + 4 are corners 0 and 2 at the start; adding end = 1 picks the same
            // two corners at the far end.
            glm::vec3 p = (mesh.vertices[s + end].position + mesh.vertices[s + 4 + end].position) / 2.0f;
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    EXPECT_NEAR(low.x, -0.43f, 0.01f);
    EXPECT_NEAR(high.x, 1.01f, 0.01f);
    EXPECT_NEAR(low.y, -1.79f, 0.01f);
    EXPECT_NEAR(high.y, 0.44f, 0.01f);
    EXPECT_NEAR(low.z, -0.86f, 0.01f);
    EXPECT_NEAR(high.z, 0.53f, 0.01f);
}

TEST(PlantMesh, IndicesFollowThePrismPatternPerSegment) {
    auto indices = plantIndices(2);
    // Two triangles for each of the prism's four sides and none for its ends: 4 * 2 * 3 = 24
    // indices. The last side wraps from corner 3 (6, 7) back to corner 0 (0, 1).
    const std::vector<std::uint32_t> first{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5,
                                           4, 5, 6, 6, 5, 7, 6, 7, 0, 0, 7, 1};
    ASSERT_EQ(indices.size(), 48u);
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(indices[i], first[i]);
        // Segments share no vertices, so the second repeats the pattern moved on by eight.
        EXPECT_EQ(indices[24 + i], first[i] + 8);
    }
    PlantMesh mesh = growPlantMesh();
    for (auto index : mesh.indices) {
        ASSERT_LT(index, mesh.vertices.size());
    }
}

struct SegmentCase {
    int level;
    float startRadius;
    float endRadius;
};

class PlantSegmentRadius : public testing::TestWithParam<SegmentCase> {};

TEST_P(PlantSegmentRadius, TapersAlongTheSegment) {
    const auto& c = GetParam();
    std::vector<vesk::Vertex> vertices;
    // A start away from the origin and a slanted direction make offsets count from the segment's
    // own ends.
    glm::vec3 start{1.0f, 2.0f, 3.0f};
    glm::vec3 end = start + glm::vec3{0.3f, -0.1f, 0.2f};
    addPlantSegment(start, end, c.level, vertices);
    ASSERT_EQ(vertices.size(), 8u);
    // The signs i and j of each corner, going round the square in the order the vertices are
    // stored.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int corner = 0; corner < 4; ++corner) {
        const auto& s = vertices[2 * corner];
        const auto& e = vertices[2 * corner + 1];
        // Corner offsets are i*u + j*v with unit u, v: length sqrt(2) times the radius.
        EXPECT_NEAR(glm::length(s.position - start), c.startRadius * std::sqrt(2.0f), 1e-6f);
        EXPECT_NEAR(glm::length(e.position - end), c.endRadius * std::sqrt(2.0f), 1e-6f);
        // The expected normal is (i, 0, j) at unit length: it has no y part even though this
        // segment slants.
        glm::vec3 normal = glm::vec3{corners[corner][0], 0.0f, corners[corner][1]} / std::sqrt(2.0f);
        EXPECT_NEAR(glm::distance(s.normal, normal), 0.0f, 1e-6f);
        EXPECT_EQ(s.texCoord, glm::vec2(s.position.x, s.position.y));
        EXPECT_EQ(e.texCoord, glm::vec2(e.position.x, e.position.y));
    }
}

// The rows fit an end radius of 0.05 / sqrt(level + 1). Level 4 starts at 0.05 / sqrt(4) = 0.025,
// which is where a level 3 segment would end by that rule, and level 0 keeps 0.05 throughout.
INSTANTIATE_TEST_SUITE_P(Levels, PlantSegmentRadius,
                         testing::Values(SegmentCase{0, 0.05f, 0.05f},
                                         SegmentCase{1, 0.05f, 0.05f / std::sqrt(2.0f)},
                                         SegmentCase{4, 0.025f, 0.05f / std::sqrt(5.0f)}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(PlantMesh, DeepestSegmentsAreShortest) {
    PlantTurtle turtle;
    std::vector<vesk::Vertex> vertices;
    expandPlant(turtle, 4, vertices);
    ASSERT_EQ(vertices.size(), 3u * 8u); // level 4 draws its three F and does not descend further
    glm::vec3 start = (vertices[0].position + vertices[4].position) / 2.0f;
    glm::vec3 end = (vertices[1].position + vertices[5].position) / 2.0f;
    // Length shrinks with the level as the radius does: 0.25 / sqrt(5) is about 0.112, against
    // 0.25 at level 0.
    EXPECT_NEAR(glm::distance(start, end), 0.25f / std::sqrt(5.0f), 1e-5f);
    EXPECT_TRUE(turtle.positionStack.empty());
}

// The shadow stand-in keeps the stem and branches exactly where the full plant has them, so the
// shadow it casts lines up with the plant that is drawn.
TEST(PlantMesh, CoarseMeshKeepsTheLowerLevelsInPlace) {
    const PlantMesh full = growPlantMesh();
    // The limit is exclusive: levels 0 to 3 stay, 3 * 85 = 255 segments, and the 768 of level 4
    // go.
    const PlantMesh coarse = coarsePlantMesh(full, 4);
    ASSERT_EQ(full.segmentLevels.size(), 1023u);
    ASSERT_EQ(coarse.segmentLevels.size(), 3u * (1 + 4 + 16 + 64));
    EXPECT_EQ(coarse.vertices.size(), coarse.segmentLevels.size() * 8);
    // The indices must be numbered afresh for the kept segments, since the full plant's would
    // point past the shorter vertex list.
    EXPECT_EQ(coarse.indices, plantIndices(coarse.segmentLevels.size()));

    // Counts the kept segments, and so is the coarse position of the next one; this works only
    // while the copy keeps the full plant's order.
    std::size_t kept = 0;
    for (std::size_t segment = 0; segment < full.segmentLevels.size(); ++segment) {
        if (full.segmentLevels[segment] >= 4) {
            continue;
        }
        ASSERT_EQ(coarse.segmentLevels[kept], full.segmentLevels[segment]);
        for (std::size_t corner = 0; corner < 8; ++corner) {
            ASSERT_EQ(coarse.vertices[kept * 8 + corner].position,
                      full.vertices[segment * 8 + corner].position)
                << "segment " << segment;
        }
        ++kept;
    }
    EXPECT_EQ(kept, coarse.segmentLevels.size());
    // Levels start at 0, so a limit of 0 keeps nothing and the result is an empty mesh.
    EXPECT_TRUE(coarsePlantMesh(full, 0).vertices.empty());
}

} // namespace

} // namespace mirefell
