#pragma once

#include "rhi/Vertex.hpp"
#include "scene/Bounds.hpp"
#include "scene/MeshChunks.hpp"

#include <vulkan/vulkan.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

namespace rhi {
class Buffer;
class UploadBatch;
class VulkanContext;
} // namespace rhi

// An indexed triangle mesh, kept on the CPU (physics, bounds) and, after init, in two device-local
// buffers (drawing).
class Geometry {
public:
    explicit Geometry(std::string_view name);
    virtual ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // Uploads the lists into new vertex and index buffers; call once, after the lists are final.
    // An empty list is fatal ("Failed to create Buffer: Invalid size 0"). With a batch the copies wait
    // in it, and the mesh may be drawn once the batch is submitted; without one they are done on return.
    void init(rhi::VulkanContext* context, rhi::UploadBatch* batch = nullptr);
    // Records the indexed draw of the whole mesh; pipeline and descriptors are the caller's.
    void draw(vk::CommandBuffer cmd) const;
    // Records the indexed draws of parts of the mesh: (first index, count) ranges of the uploaded
    // list, as visibleRanges gives them for getChunks().
    void drawRanges(vk::CommandBuffer cmd,
                    std::span<const std::pair<std::uint32_t, std::uint32_t>> ranges) const;
    // The chunks of the uploaded index list (see chunkTriangles), fixed at init; empty for meshes
    // too small to be worth culling in parts, which are drawn whole.
    const std::vector<MeshChunk>& getChunks() const { return mChunks; }

    std::vector<glm::vec3> getPositions() const;
    // The triangles as built; the GPU's copy may hold them in another order (see getChunks).
    const std::vector<std::uint32_t>& getIndices() const { return mIndices; }
    const std::vector<Vertex>& getVertices() const { return mVertices; }
    // Mean of the vertex positions; the origin for an empty geometry.
    glm::vec3 getCenter() const;
    // Box around the vertex positions in model space, fixed at init (culling).
    const Aabb& getBounds() const { return mBounds; }
    const std::string& getName() const { return mName; }
    const std::shared_ptr<rhi::Buffer>& getVertexBuffer() const { return mVertexBuffer; }
    const std::shared_ptr<rhi::Buffer>& getIndexBuffer() const { return mIndexBuffer; }

protected:
    std::vector<Vertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::shared_ptr<rhi::Buffer> mVertexBuffer;
    std::shared_ptr<rhi::Buffer> mIndexBuffer;
    Aabb mBounds;
    std::vector<MeshChunk> mChunks;
    std::string mName;
};

} // namespace vesk
