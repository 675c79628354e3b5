/*
 * Checks the built-in cube mesh: its size, its hand-written vertex table, and whether that table
 * agrees with geometry worked out from the triangles. Some tests compare chosen rows with fixed
 * values, while another walks all triangles and recomputes normals and tangents. An empty geometry
 * is tried as well.
 */
#include "scene/Cube.hpp"
#include "scene/ObjMesh.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

// Takes four components so that callers can check a position or normal together with one texture
// coordinate placed in w.
void expectVec(const glm::vec4& actual, const glm::vec4& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-6f)))
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

TEST(Cube, DefaultCubeSpansHalfUnitsAroundTheOrigin) {
    const vesk::Cube cube;
    EXPECT_EQ(cube.getName(), "cube");
    ASSERT_EQ(cube.getVertices().size(), 24u);
    ASSERT_EQ(cube.getIndices().size(), 36u);
    // 1152 / 24 is 48 bytes per vertex, or twelve floats: 3 position, 3 normal, 2 texture and 4
    // tangent. Padding or a new member would break this.
    EXPECT_EQ(cube.getVertices().size() * sizeof(vesk::Vertex), 1152u);
    EXPECT_EQ(cube.getIndices().size() * sizeof(std::uint32_t), 144u);
    for (const auto& position : cube.getPositions()) {
        for (int axis = 0; axis < 3; ++axis) {
            // Exact comparison works because 0.5 has an exact float value.
            EXPECT_EQ(std::abs(position[axis]), 0.5f);
        }
    }
    EXPECT_EQ(cube.getCenter(), glm::vec3(0.0f));
}

TEST(Cube, EdgeLengthScalesPositionsOnly) {
    const vesk::Cube unit;
    const vesk::Cube big(2.0f);
    for (std::size_t i = 0; i < 24; ++i) {
        const auto& a = unit.getVertices()[i];
        const auto& b = big.getVertices()[i];
        // Doubling a float of this size is exact, so no tolerance is needed.
        EXPECT_EQ(b.position, a.position * 2.0f);
        EXPECT_EQ(b.normal, a.normal);
        EXPECT_EQ(b.texCoord, a.texCoord);
        EXPECT_EQ(b.tangent, a.tangent);
    }
}

TEST(Cube, TableRowsAsAuthored) {
    const vesk::Cube cube(2.0f);
    const auto& v = cube.getVertices();
    // An edge length of 2 puts the corners at -1 and 1; the fourth value is texCoord.x.
    expectVec(glm::vec4(v[0].position, v[0].texCoord.x), {-1, -1, -1, 1});
    expectVec(v[0].tangent, {-1, 0, 0, 1});
    expectVec(glm::vec4(v[13].position, v[13].texCoord.x), {1, -1, -1, 1});
    expectVec(v[13].tangent, {0, 0, -1, 1});
    expectVec(glm::vec4(v[22].normal, v[22].texCoord.y), {0, 1, 0, 1});
    // The top face carries handedness -1 in the authored table.
    expectVec(v[22].tangent, {1, 0, 0, -1});
    const std::vector<std::uint32_t> firstFace = {0, 1, 2, 2, 3, 0};
    EXPECT_EQ(std::vector<std::uint32_t>(cube.getIndices().begin(), cube.getIndices().begin() + 6),
              firstFace);
    // Six indices per face put index 30 at the start of the sixth face, whose four vertices begin
    // at 5 * 4 = 20.
    EXPECT_EQ(cube.getIndices()[30], 20u);
}

TEST(Cube, EveryFaceIsOutwardCounterClockwiseWithTangentsAlongU) {
    const vesk::Cube cube;
    const auto& vertices = cube.getVertices();
    const auto& indices = cube.getIndices();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        SCOPED_TRACE(i / 3);
        // Copies, because computeTriangleTangents works on the vertices passed to it and the table
        // must stay as it is.
        vesk::Vertex a = vertices[indices[i]];
        vesk::Vertex b = vertices[indices[i + 1]];
        vesk::Vertex c = vertices[indices[i + 2]];
        // The cross product of the two edges points out of the cube only if the corners run
        // counter-clockwise seen from outside, so this checks the winding as well.
        const glm::vec3 faceNormal =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        EXPECT_TRUE(glm::all(glm::epsilonEqual(faceNormal, a.normal, 1e-6f)));
        // Half an edge along the normal: an inward normal would give -0.5.
        EXPECT_FLOAT_EQ(glm::dot(a.position, a.normal), 0.5f);
        // Saved before the call below replaces the tangent in a. Only x, y and z are compared; the
        // handedness in w is left out.
        const glm::vec3 tableTangent(a.tangent);
        vesk::computeTriangleTangents(a, b, c);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::vec3(a.tangent), tableTangent, 1e-6f)));
    }
}

TEST(Geometry, CenterOfAnEmptyGeometryIsTheOrigin) {
    const vesk::Geometry empty("empty");
    // Averaging over zero vertices would divide by zero, so the empty case needs a defined answer.
    EXPECT_EQ(empty.getCenter(), glm::vec3(0.0f));
    EXPECT_TRUE(empty.getPositions().empty());
}

} // namespace
