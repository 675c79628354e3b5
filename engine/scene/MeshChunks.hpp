#pragma once

#include "scene/Bounds.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace vesk {

// A run of whole triangles in an index list, with the box around them (model space).
struct MeshChunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Aabb bounds;
};

struct ChunkedIndices {
    std::vector<std::uint32_t> indices; // the triangles again, each chunk's contiguous
    std::vector<MeshChunk> chunks;      // in index order, covering the list once
};

// Groups the triangles of `indices` by the square of a horizontal (x, z) grid of `cellSize` that
// holds their centroid, keeping their order within a square. A room-sized mesh drawn whole costs
// the rasteriser every triangle, even those far outside a shadow face's area or the view; its
// chunks can be culled one by one. Indices must lie within `positions`; a trailing partial
// triangle is dropped.
ChunkedIndices chunkTriangles(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                              float cellSize);

// The index ranges (first index, count) of the chunks whose world box (`worldBounds[i]` for
// `chunks[i]`) meets the frustum; neighbouring ranges are merged into one draw.
std::vector<std::pair<std::uint32_t, std::uint32_t>> visibleRanges(std::span<const Aabb> worldBounds,
                                                                   std::span<const MeshChunk> chunks,
                                                                   const FrustumPlanes& planes);

} // namespace vesk
