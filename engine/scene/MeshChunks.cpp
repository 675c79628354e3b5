/*
 * Splits a mesh's index list into grid-cell chunks and later turns the chunks that pass a frustum
 * test into draw ranges. Chunks are laid end to end as they are built, so each starts where the
 * previous one stops. The range merging relies on that order, and on the caller keeping one world
 * box per chunk in the same order.
 */
#include "scene/MeshChunks.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace vesk {

ChunkedIndices chunkTriangles(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                              float cellSize) {
    // Cell (x, z) of each triangle's centroid; std::map keeps the chunks in a fixed order.
    std::map<std::pair<long, long>, std::vector<std::size_t>> cells;
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        const glm::vec3 centroid =
            (positions[indices[3 * t]] + positions[indices[3 * t + 1]] + positions[indices[3 * t + 2]]) /
            3.0f;
        // Floor rather than truncation keeps cells equal in size across zero: with cellSize 4, x =
        // -1 gives cell -1 and x = 1 gives cell 0, where truncation would put both in 0.
        const auto key = std::make_pair(std::lround(std::floor(centroid.x / cellSize)),
                                        std::lround(std::floor(centroid.z / cellSize)));
        cells[key].push_back(t);
    }
    ChunkedIndices result;
    result.indices.reserve(triangles * 3);
    for (const auto& [cell, members] : cells) {
        MeshChunk chunk{.firstIndex = static_cast<std::uint32_t>(result.indices.size()), .indexCount = 0};
        for (const std::size_t t : members) {
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const std::uint32_t index = indices[3 * t + corner];
                const glm::vec3& p = positions[index];
                // The first corner seeds the box and later ones grow it. It encloses whole
                // triangles, so it can reach beyond the grid cell.
                chunk.bounds = chunk.bounds.isEmpty()
                                   ? Aabb{p, p}
                                   : Aabb{glm::min(chunk.bounds.min, p), glm::max(chunk.bounds.max, p)};
                result.indices.push_back(index);
            }
        }
        chunk.indexCount = static_cast<std::uint32_t>(result.indices.size()) - chunk.firstIndex;
        result.chunks.push_back(chunk);
    }
    return result;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> visibleRanges(std::span<const Aabb> worldBounds,
                                                                   std::span<const MeshChunk> chunks,
                                                                   const FrustumPlanes& planes) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (std::size_t i = 0; i < chunks.size() && i < worldBounds.size(); ++i) {
        if (!intersectsFrustum(worldBounds[i], planes)) {
            continue;
        }
        const MeshChunk& chunk = chunks[i];
        // Chunks (0, 30), (30, 12) and (42, 6) all visible give one range (0, 48); with the middle
        // one culled, 0 + 30 differs from 42 and two ranges remain.
        if (!ranges.empty() && ranges.back().first + ranges.back().second == chunk.firstIndex) {
            ranges.back().second += chunk.indexCount;
        } else {
            ranges.emplace_back(chunk.firstIndex, chunk.indexCount);
        }
    }
    return ranges;
}

} // namespace vesk
