#pragma once

#include "rhi/Vertex.hpp"

#include <tiny_obj_loader.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The triangle lists of one OBJ shape: every face corner is its own vertex, indices run 0, 1, 2, ...
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// What a shape's MTL material (or its absence) asks of its Material.
struct MaterialInputs {
    glm::vec3 colour{1.0f};
    // Ambient, diffuse and specular strength (luminances of Ka, Kd, Ks) and shininess (Ns).
    glm::vec4 parameters{0.5f, 0.5f, 0.5f, 16.0f};
    std::string diffusePath;
    std::string normalPath;
};

// A parsed OBJ file with its MTL materials.
struct ObjFile {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    // Where the file lies; material libraries and texture names are resolved against it.
    std::string directory;
    // Each shape's lists, in shape order, once buildShapeMeshes has built them; empty until then.
    std::vector<MeshData> meshes;
};

// The reader settings every OBJ file is parsed with: triangulated, vertex colours kept, material
// libraries searched in `directory`.
tinyobj::ObjReaderConfig objReaderConfig(const std::string& directory);

// Parses an OBJ file (triangulated, materials searched in the file's directory). Logs "Loading .obj file
// {}" and any reader warning. The error names what is wrong: a missing or unreadable file, the first
// line that is not OBJ (checkObjText), a material library that is missing or has a line that is not
// MTL, a reader error, or a file without a single triangle.
std::expected<ObjFile, std::string> loadObjFile(const std::string& path);

// loadObjFile for tools and tests that want an exception: the error is logged and raised as
// std::runtime_error "Failed to load .obj file: <path>".
ObjFile readObjFile(const std::string& path);

// Builds the vertex and index lists of a parsed shape, with a tangent per triangle. Polygons the reader
// left untriangulated become fans. Corners without a normal get their face's normal. An index outside
// the attribute arrays is an error.
std::expected<MeshData, std::string> buildShapeMesh(const tinyobj::shape_t& shape,
                                                    const tinyobj::attrib_t& attrib);

// Builds every shape's lists into file.meshes, so that a worker which parsed the file can do this part
// of making its models too. When a shape cannot be built the meshes stay empty: the models are then
// built shape by shape, and the failing shape reports itself as it always has.
void buildShapeMeshes(ObjFile& file);

// Sets the tangent (xyz unit, w handedness) of the three corners from their positions, texture
// coordinates and normals. Always finite: degenerate texture coordinates or normals fall back to a
// tangent perpendicular to the normal (or to the face).
void computeTriangleTangents(Vertex& a, Vertex& b, Vertex& c);

// The material of a shape is the first non-negative entry of its per-face material list; texture names
// are joined to the OBJ file's directory.
MaterialInputs deriveMaterialInputs(const tinyobj::shape_t& shape,
                                    const std::vector<tinyobj::material_t>& materials,
                                    std::string_view objDirectory);

// The OBJ file's directory: the path up to its last separator, trailing separators removed ("" if none).
std::string objDirectory(std::string_view objPath);

// 0.2126 r + 0.7152 g + 0.0722 b, computed in double precision.
float luminance(const tinyobj::real_t rgb[3]);

} // namespace vesk
