#pragma once

#include "scene/Bounds.hpp"
#include "scene/Vertex.hpp"

#include <vulkan/vulkan.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

namespace rhi {
class Buffer;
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
    // An empty list is fatal ("Failed to create Buffer: Invalid size 0").
    void init(rhi::VulkanContext* context);
    // Records the indexed draw of the whole mesh; pipeline and descriptors are the caller's.
    void draw(vk::CommandBuffer cmd) const;

    std::vector<glm::vec3> getPositions() const;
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
    std::string mName;
};

} // namespace vesk
