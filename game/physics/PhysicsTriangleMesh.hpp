#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class btTriangleMesh;
class btBvhTriangleMeshShape;
struct btTriangleInfoMap;

namespace mirefell {

// A static collision mesh built once from positions and 32-bit indices. Actors made from it share it;
// it lives as long as the last of them.
class PhysicsTriangleMesh {
public:
    // Null (after logging) for fewer than 3 points, no triangles or indices outside the point list.
    static std::shared_ptr<PhysicsTriangleMesh> create(std::span<const glm::vec3> positions,
                                                       std::span<const std::uint32_t> indices);
    ~PhysicsTriangleMesh();
    PhysicsTriangleMesh(const PhysicsTriangleMesh&) = delete;
    PhysicsTriangleMesh& operator=(const PhysicsTriangleMesh&) = delete;

    std::size_t getTriangleCount() const { return mIndices.size() / 3; }
    // Unit face normal of a triangle in mesh space (zero for a degenerate one).
    glm::vec3 getTriangleNormal(std::size_t triangle) const;
    btBvhTriangleMeshShape& getShape() const { return *mShape; }

private:
    PhysicsTriangleMesh() = default;

    std::vector<glm::vec3> mPositions;
    std::vector<std::uint32_t> mIndices;
    std::unique_ptr<btTriangleMesh> mMesh;
    std::unique_ptr<btBvhTriangleMeshShape> mShape;
    std::unique_ptr<btTriangleInfoMap> mEdgeInfo; // which edges are internal, read by the contact fix-up
};

} // namespace mirefell
