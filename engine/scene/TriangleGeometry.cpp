/*
 * Fills the vertex and index lists of the base class, from lists handed in or from one OBJ shape,
 * and then passes control to init for the upload.
 */
#include "scene/TriangleGeometry.hpp"

#include "core/Fatal.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/ObjMesh.hpp"

namespace vesk {

TriangleGeometry::TriangleGeometry(std::string_view label, std::vector<Vertex> vertices,
                                   std::vector<std::uint32_t> indices,
                                   const std::shared_ptr<rhi::VulkanContext>& context,
                                   rhi::UploadBatch* batch)
    : Geometry(label) {
    mVertices = std::move(vertices);
    mIndices = std::move(indices);
    // Must follow the two moves, since the lists have to be in place when the upload is made.
    init(context.get(), batch);
}

TriangleGeometry::TriangleGeometry(std::string_view shapeName, const tinyobj::shape_t& shape,
                                   const tinyobj::attrib_t& attrib,
                                   const std::shared_ptr<rhi::VulkanContext>& context,
                                   rhi::UploadBatch* batch)
    : Geometry(shapeName) {
    auto mesh = buildShapeMesh(shape, attrib);
    // The code below dereferences the mesh without another check, so it relies on fatal not
    // returning.
    if (!mesh) {
        fatal("Failed to build the mesh of .obj shape {}: {}", shapeName, errorText(mesh.error()));
    }
    mVertices = std::move(mesh->vertices);
    mIndices = std::move(mesh->indices);
    init(context.get(), batch);
}

} // namespace vesk
