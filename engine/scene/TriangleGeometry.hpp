#pragma once

#include "scene/Geometry.hpp"

#include <tiny_obj_loader.h>

#include <memory>
#include <string_view>
#include <vector>

namespace vesk {

// A mesh from given lists or from one OBJ shape; uploads itself on construction, or records its upload
// into `batch` (see Geometry::init).
class TriangleGeometry : public Geometry {
public:
    // The label names the geometry and its buffers (e.g. "PlantGeometry").
    TriangleGeometry(std::string_view label, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
                     const std::shared_ptr<rhi::VulkanContext>& context, rhi::UploadBatch* batch = nullptr);
    // Every face corner becomes its own vertex, with a tangent per triangle. A shape whose indices point
    // outside the attribute arrays is fatal.
    TriangleGeometry(std::string_view shapeName, const tinyobj::shape_t& shape,
                     const tinyobj::attrib_t& attrib, const std::shared_ptr<rhi::VulkanContext>& context,
                     rhi::UploadBatch* batch = nullptr);
};

} // namespace vesk
