// Chunked index lists: every triangle kept once, grouped by grid square, and the visible chunks'
// ranges merged into as few draws as they allow.
#include "scene/MeshChunks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using vesk::Aabb;
using vesk::MeshChunk;

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> trianglesOf(const std::vector<std::uint32_t>& indices) {
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    }
    return triangles;
}

// A 10 x 10 floor of unit quads (two triangles each) with its corner at the origin.
struct Floor {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
};

Floor floorOfQuads() {
    Floor floor;
    for (int z = 0; z <= 10; ++z) {
        for (int x = 0; x <= 10; ++x) {
            floor.positions.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
        }
    }
    for (std::uint32_t z = 0; z < 10; ++z) {
        for (std::uint32_t x = 0; x < 10; ++x) {
            const std::uint32_t corner = z * 11 + x;
            floor.indices.insert(floor.indices.end(),
                                 {corner, corner + 11, corner + 1, corner + 1, corner + 11, corner + 12});
        }
    }
    return floor;
}

TEST(ChunkTriangles, KeepsEveryTriangleOnceGroupedByGridSquare) {
    const Floor floor = floorOfQuads();
    const vesk::ChunkedIndices chunked = vesk::chunkTriangles(floor.positions, floor.indices, 2.5f);

    // The same triangles, each with its corners in their order.
    std::vector<Triangle> before = trianglesOf(floor.indices);
    std::vector<Triangle> after = trianglesOf(chunked.indices);
    std::ranges::sort(before);
    std::ranges::sort(after);
    EXPECT_EQ(after, before);

    // Four by four squares; the chunks tile the list in order, and each holds the triangles of one
    // square inside its box.
    ASSERT_EQ(chunked.chunks.size(), 16u);
    std::uint32_t next = 0;
    for (const MeshChunk& chunk : chunked.chunks) {
        EXPECT_EQ(chunk.firstIndex, next);
        EXPECT_GT(chunk.indexCount, 0u);
        EXPECT_EQ(chunk.indexCount % 3, 0u);
        next += chunk.indexCount;
        glm::vec2 square(-1.0f);
        for (std::uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; i += 3) {
            glm::vec3 centroid(0.0f);
            for (std::uint32_t corner = 0; corner < 3; ++corner) {
                const glm::vec3& p = floor.positions[chunked.indices[i + corner]];
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, chunk.bounds.min)) &&
                            glm::all(glm::lessThanEqual(p, chunk.bounds.max)));
                centroid += p / 3.0f;
            }
            // Every triangle's centroid lies in the square of the chunk's first triangle.
            const glm::vec2 own = glm::floor(glm::vec2(centroid.x, centroid.z) / 2.5f);
            if (i == chunk.firstIndex) {
                square = own;
            }
            EXPECT_EQ(own, square);
        }
    }
    EXPECT_EQ(next, chunked.indices.size());
}

TEST(ChunkTriangles, DropsATrailingPartialTriangleAndHandlesNone) {
    const std::vector<glm::vec3> positions{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const vesk::ChunkedIndices one =
        vesk::chunkTriangles(positions, std::vector<std::uint32_t>{0, 1, 2, 0}, 2.5f);
    EXPECT_EQ(one.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(one.chunks.size(), 1u);
    EXPECT_EQ(one.chunks[0].indexCount, 3u);

    const vesk::ChunkedIndices none = vesk::chunkTriangles(positions, std::vector<std::uint32_t>{}, 2.5f);
    EXPECT_TRUE(none.indices.empty());
    EXPECT_TRUE(none.chunks.empty());
}

// Four chunks of 6 indices side by side along x, one unit wide each, seen through a frustum that
// keeps only x >= `from` (its other planes keep everything).
struct RangeCase {
    std::string name;
    float from;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
};

class VisibleRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(VisibleRanges, MergesNeighboursAndSkipsTheUnseen) {
    std::vector<MeshChunk> chunks;
    std::vector<Aabb> boxes;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const Aabb box{{static_cast<float>(i), 0.0f, 0.0f}, {static_cast<float>(i) + 1.0f, 1.0f, 1.0f}};
        chunks.push_back({.firstIndex = 6 * i, .indexCount = 6, .bounds = box});
        boxes.push_back(box);
    }
    vesk::FrustumPlanes planes;
    planes.fill(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    planes[0] = glm::vec4(1.0f, 0.0f, 0.0f, -GetParam().from);
    EXPECT_EQ(vesk::visibleRanges(boxes, chunks, planes), GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(Cases, VisibleRanges,
                         testing::Values(RangeCase{"All", -1.0f, {{0u, 24u}}},
                                         RangeCase{"LastThreeStraddlingOne", 1.5f, {{6u, 18u}}},
                                         RangeCase{"OnlyTheLast", 3.5f, {{18u, 6u}}},
                                         RangeCase{"None", 5.0f, {}}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(VisibleRanges, AGapSplitsTheDraw) {
    std::vector<MeshChunk> chunks;
    std::vector<Aabb> boxes;
    // The middle chunk's box is far off to the left.
    for (std::uint32_t i = 0; i < 3; ++i) {
        const float x = i == 1 ? -10.0f : static_cast<float>(i);
        const Aabb box{{x, 0.0f, 0.0f}, {x + 1.0f, 1.0f, 1.0f}};
        chunks.push_back({.firstIndex = 6 * i, .indexCount = 6, .bounds = box});
        boxes.push_back(box);
    }
    vesk::FrustumPlanes planes;
    planes.fill(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    planes[0] = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f); // x >= 0
    using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    EXPECT_EQ(vesk::visibleRanges(boxes, chunks, planes), (Ranges{{0u, 6u}, {12u, 6u}}));
}

} // namespace
