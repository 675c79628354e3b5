/*
 * Checks a point and index list, copies it and builds from the copy a Bullet bounding-volume shape
 * for static collision. The shape and the normal lookup share one triangle numbering, so a
 * triangle number reported by a Bullet query can be passed straight to the lookup. The order of
 * building matters: vertices, triangles, shape, then edge information, each step reading the one
 * before.
 */
#include "physics/PhysicsTriangleMesh.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace mirefell {

std::shared_ptr<PhysicsTriangleMesh> PhysicsTriangleMesh::create(std::span<const glm::vec3> positions,
                                                                 std::span<const std::uint32_t> indices) {
    // Without an index list the points are taken three by three.
    const bool indexed = !indices.empty();
    const bool enoughPoints = positions.size() >= 3;
    // The two cases differ in strictness: 7 indices pass and give 2 triangles, while 7 points
    // without indices are refused.
    const bool wholeTriangles = indexed ? indices.size() >= 3 : positions.size() % 3 == 0;
    const bool indicesInRange =
        std::ranges::all_of(indices, [&](std::uint32_t index) { return index < positions.size(); });
    if (!enoughPoints || !wholeTriangles || !indicesInRange) {
        spdlog::error("Error while creating triangle mesh: too few points, a partial triangle or an index "
                      "out of range");
        return nullptr;
    }

    std::shared_ptr<PhysicsTriangleMesh> mesh(new PhysicsTriangleMesh());
    mesh->mPositions.assign(positions.begin(), positions.end());
    if (indexed) {
        // A trailing partial triangle is dropped, as a triangle count of index count / 3 implies.
        mesh->mIndices.assign(indices.begin(), indices.begin() + (indices.size() / 3) * 3);
    } else {
        mesh->mIndices.resize(positions.size());
        for (std::uint32_t i = 0; i < mesh->mIndices.size(); ++i) {
            mesh->mIndices[i] = i;
        }
    }

    // 32-bit indices, no vertex welding: the triangle numbers the queries report stay ours.
    mesh->mMesh = std::make_unique<btTriangleMesh>(true, false);
    mesh->mMesh->preallocateVertices(static_cast<int>(positions.size()));
    mesh->mMesh->preallocateIndices(static_cast<int>(mesh->mIndices.size()));
    for (const glm::vec3& p : mesh->mPositions) {
        // Passing false appends without searching for duplicates, so Bullet's vertex i is
        // mPositions[i] and the indices below need no translation.
        mesh->mMesh->findOrAddVertex(btVector3(p.x, p.y, p.z), false);
    }
    for (std::size_t i = 0; i < mesh->mIndices.size(); i += 3) {
        mesh->mMesh->addTriangleIndices(static_cast<int>(mesh->mIndices[i]),
                                        static_cast<int>(mesh->mIndices[i + 1]),
                                        static_cast<int>(mesh->mIndices[i + 2]));
    }
    // The shape reads vertices and indices through this pointer instead of copying them, so mMesh
    // must be complete here and outlive the shape.
    mesh->mShape = std::make_unique<btBvhTriangleMeshShape>(mesh->mMesh.get(), true);
    // Without this, boxes sliding over a floor split into many triangles trip on the seams between them.
    mesh->mEdgeInfo = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(mesh->mShape.get(), mesh->mEdgeInfo.get());
    return mesh;
}

PhysicsTriangleMesh::~PhysicsTriangleMesh() = default;

glm::vec3 PhysicsTriangleMesh::getTriangleNormal(std::size_t triangle) const {
    if (triangle >= getTriangleCount()) {
        return glm::vec3(0.0f);
    }
    const glm::vec3& a = mPositions[mIndices[triangle * 3]];
    const glm::vec3& b = mPositions[mIndices[triangle * 3 + 1]];
    const glm::vec3& c = mPositions[mIndices[triangle * 3 + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The cross product's length is twice the triangle's area, so slivers near zero give no usable
    // direction. For (0,0,0), (2,0,0), (0,2,0) it is (0,0,4), giving (0,0,1); swapping two corners
    // flips the sign.
    return length > 1e-12f ? n / length : glm::vec3(0.0f);
}

} // namespace mirefell
