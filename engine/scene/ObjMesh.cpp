/*
 * Turns an OBJ file into parsed shapes and materials, and those into triangle lists with normals
 * and tangents. loadObjFile checks the text and the libraries it names before tinyobj parses them.
 * buildShapeMesh then expands a shape's indexed corners into separate vertices, one triangle at a
 * time, and buildShapeMeshes does so for a whole file. deriveMaterialInputs needs only a shape,
 * the material list and the directory, so it does not depend on the meshes. Bad input comes back
 * as an error string, which readObjFile turns into an exception.
 */
#include "scene/ObjMesh.hpp"

#include "scene/FiniteVector.hpp"

#include "core/AssetPath.hpp"
#include "scene/ObjFileChecks.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vesk {

namespace {

// Any unit vector perpendicular to n: crossed with the axis least aligned with it.
glm::vec3 perpendicular(const glm::vec3& n) {
    // The smallest component of a unit vector is at most about 0.577, so the cross product is at
    // least about 0.816 long and normalising it cannot divide by zero. For n = (0, 0, 1) the X
    // axis is chosen and the result is (0, -1, 0).
    const glm::vec3 a = glm::abs(n);
    const glm::vec3 axis = a.x <= a.y && a.x <= a.z ? glm::vec3(1, 0, 0)
                           : a.y <= a.z             ? glm::vec3(0, 1, 0)
                                                    : glm::vec3(0, 0, 1);
    return glm::normalize(glm::cross(axis, n));
}

// The fallback is returned as it is, so callers must pass a unit vector. A NaN length fails the
// comparison and takes the fallback too.
glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-12f && std::isfinite(length) ? v / length : fallback;
}

// The unit normal of the triangle's plane (counter-clockwise front), +Z for a face of no area.
glm::vec3 faceNormal(const Vertex& a, const Vertex& b, const Vertex& c) {
    return safeNormalize(glm::cross(b.position - a.position, c.position - a.position), glm::vec3(0, 0, 1));
}

// Corners without a usable normal (absent from the file, zero, not finite) take the face normal: the
// shaders normalise what they get, and a zero vector would become NaN there.
void fillMissingNormals(std::array<Vertex, 3>& triangle) {
    const glm::vec3 face = faceNormal(triangle[0], triangle[1], triangle[2]);
    for (Vertex& vertex : triangle) {
        const float length = glm::length(vertex.normal);
        // Written as a negated comparison so that a NaN length counts as unusable. Normals that
        // pass keep their length from the file; they are not normalised here.
        if (!(length > 1e-12f) || !std::isfinite(length)) {
            vertex.normal = face;
        }
    }
}

} // namespace

// Solves e1 = d1.x T + d1.y B and e2 = d2.x T + d2.y B for the directions T and B in which the
// texture coordinates grow. With e1 = (1,0,0), e2 = (0,1,0), d1 = (1,0), d2 = (0,1) the
// determinant is 1, T is +X and B is +Y; for a +Z normal the handedness is +1. Mirroring the
// texture with d1 = (-1,0) makes T equal -X while B stays +Y, and the handedness becomes -1.
void computeTriangleTangents(Vertex& a, Vertex& b, Vertex& c) {
    const glm::vec3 e1 = b.position - a.position;
    const glm::vec3 e2 = c.position - a.position;
    const glm::vec2 d1 = b.texCoord - a.texCoord;
    const glm::vec2 d2 = c.texCoord - a.texCoord;
    const float determinant = d1.x * d2.y - d2.x * d1.y;

    // Without usable texture coordinates there is no texture direction to follow; any tangent in the
    // surface is as good as another, so fall back to one perpendicular to the normal.
    bool haveDirection = determinant != 0.0f;
    glm::vec3 tangentDirection(0.0f);
    glm::vec3 bitangentDirection(0.0f);
    if (haveDirection) {
        const float r = 1.0f / determinant;
        tangentDirection = r * (d2.y * e1 - d1.y * e2);
        bitangentDirection = r * (d1.x * e2 - d2.x * e1);
        // A determinant very close to zero can make r or the products overflow to infinity; such a
        // triangle is handled as if it had no texture direction.
        haveDirection = isFinite(tangentDirection) && isFinite(bitangentDirection);
    }

    // Vertices without normals (stored as zero) use the face normal; a zero-area face uses +Z.
    const glm::vec3 faceNormal = safeNormalize(glm::cross(e1, e2), glm::vec3(0.0f, 0.0f, 1.0f));
    for (Vertex* vertex : {&a, &b, &c}) {
        const glm::vec3 n = safeNormalize(vertex->normal, faceNormal);
        glm::vec3 t(0.0f);
        float handedness = 1.0f;
        bool valid = false;
        if (haveDirection) {
            // Removes the part of the direction that lies along this corner's normal, so the
            // tangent is perpendicular to it even where smooth normals lean away from the face.
            // Corners of one triangle can therefore get different tangents.
            const glm::vec3 projected = tangentDirection - glm::dot(n, tangentDirection) * n;
            const float length = glm::length(projected);
            // Nothing usable remains when the texture direction runs along the normal.
            if (length > 1e-12f && std::isfinite(length)) {
                t = projected / length;
                // cross(n, t) gives the bitangent only up to its sign; w records whether it has to
                // be flipped to match the texture.
                handedness = glm::dot(glm::cross(n, t), bitangentDirection) < 0.0f ? -1.0f : 1.0f;
                valid = true;
            }
        }
        if (!valid) {
            // No bitangent is known in this case, so the handedness stays at +1.
            t = perpendicular(n);
        }
        vertex->tangent = glm::vec4(t, handedness);
    }
}

std::expected<MeshData, std::string> buildShapeMesh(const tinyobj::shape_t& shape,
                                                    const tinyobj::attrib_t& attrib) {
    // The attribute arrays are flat floats. Dividing by the components per element gives element
    // counts, so an index below the count has all its components in range.
    const auto positionCount = attrib.vertices.size() / 3;
    const auto normalCount = attrib.normals.size() / 3;
    const auto texCoordCount = attrib.texcoords.size() / 2;

    const auto& indices = shape.mesh.indices;
    const auto corner = [&](std::size_t slot) -> std::expected<Vertex, std::string> {
        // The face sizes and the index list are separate arrays; this stops a face that claims
        // more corners than the list holds.
        if (slot >= indices.size()) {
            return std::unexpected(
                fmt::format("face corner {} beyond the index list of shape {}", slot, shape.name));
        }
        const tinyobj::index_t& index = indices[slot];
        // Negative normal and texture-coordinate indices mean "absent"; a position is required.
        const auto absentOrBelow = [](int i, std::size_t count) {
            // The sign is tested first because a negative int cast to size_t would become a huge
            // number.
            return i < 0 || static_cast<std::size_t>(i) < count;
        };
        // absentOrBelow accepts negative indices, so the position needs its own test for them.
        if (index.vertex_index < 0 || !absentOrBelow(index.vertex_index, positionCount) ||
            !absentOrBelow(index.normal_index, normalCount) ||
            !absentOrBelow(index.texcoord_index, texCoordCount)) {
            return std::unexpected(fmt::format("invalid vertex index in shape {}", shape.name));
        }
        Vertex vertex;
        const auto v = static_cast<std::size_t>(index.vertex_index);
        vertex.position = {attrib.vertices[3 * v], attrib.vertices[3 * v + 1], attrib.vertices[3 * v + 2]};
        if (index.normal_index >= 0) {
            const auto n = static_cast<std::size_t>(index.normal_index);
            vertex.normal = {attrib.normals[3 * n], attrib.normals[3 * n + 1], attrib.normals[3 * n + 2]};
        }
        if (index.texcoord_index >= 0) {
            const auto t = static_cast<std::size_t>(index.texcoord_index);
            vertex.texCoord = {attrib.texcoords[2 * t], attrib.texcoords[2 * t + 1]};
        }
        return vertex;
    };

    MeshData mesh;
    // Exact for triangles, one vertex per corner. A polygon needs more, six vertices for a quad's
    // four corners, and the vectors then grow.
    mesh.vertices.reserve(indices.size());
    mesh.indices.reserve(indices.size());
    std::size_t first = 0;
    for (const auto count : shape.mesh.num_face_vertices) {
        // A fan (0, k-1, k) covers triangles (count 3) and any polygon the reader left whole.
        for (std::size_t k = 2; k < count; ++k) {
            std::array<Vertex, 3> triangle;
            const std::array<std::size_t, 3> slots = {first, first + k - 1, first + k};
            for (std::size_t i = 0; i < 3; ++i) {
                auto vertex = corner(slots[i]);
                if (!vertex) {
                    return std::unexpected(vertex.error());
                }
                triangle[i] = *vertex;
            }
            // The normals come first, so that each tangent is made perpendicular to the normal
            // stored with its vertex.
            fillMissingNormals(triangle);
            computeTriangleTangents(triangle[0], triangle[1], triangle[2]);
            for (const Vertex& vertex : triangle) {
                // The index is taken before the vertex is appended, when the size is still that
                // vertex's position in the list.
                mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
                mesh.vertices.push_back(vertex);
            }
        }
        // Has to advance for skipped faces too, or all later faces would read the wrong corners.
        first += count;
    }
    return mesh;
}

tinyobj::ObjReaderConfig objReaderConfig(const std::string& directory) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.triangulation_method = "simple";
    config.vertex_color = true;
    config.mtl_search_path = directory;
    return config;
}

namespace {

// Returns the whole content or a message without the path; loadObjFile adds the path for
// libraries. Because of the error-code overload a failed lookup does not throw, and a directory
// also counts as missing.
std::expected<std::string, std::string> readText(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::unexpected(std::string("the file does not exist"));
    }
    // Binary mode keeps the bytes unchanged, so the checks see carriage returns and control bytes
    // as they are stored.
    std::ifstream file(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that exists but cannot be opened leaves the stream failed without end-of-file.
    if (!file && !file.eof()) {
        return std::unexpected(std::string("the file cannot be read"));
    }
    return text;
}

// Counts as buildShapeMesh fans: a face of n corners gives n - 2 triangles, so a quad adds 2.
// Faces with fewer than three corners add none; the test keeps a single corner from subtracting
// below zero.
std::size_t triangleCount(const std::vector<tinyobj::shape_t>& shapes) {
    std::size_t triangles = 0;
    for (const auto& shape : shapes) {
        for (const auto corners : shape.mesh.num_face_vertices) {
            triangles += corners >= 3 ? corners - 2 : 0;
        }
    }
    return triangles;
}

} // namespace

std::expected<ObjFile, std::string> loadObjFile(const std::string& path) {
    spdlog::info("Loading .obj file {}", path);
    ObjFile file;
    file.directory = objDirectory(path);

    // The names (of the file, its libraries and their textures) stay as the code spells them, so the
    // log and the texture cache read the same wherever the data folder is; only the reads resolve them.
    const auto text = readText(assetPath(path));
    if (!text) {
        return std::unexpected(text.error());
    }
    const auto libraries = checkObjText(*text);
    if (!libraries) {
        return std::unexpected(libraries.error());
    }
    // The reader only warns about a missing or broken library and goes on without its materials.
    for (const std::string& library : *libraries) {
        // Library names are relative to the OBJ file, not to the working directory.
        const std::string libraryPath = (std::filesystem::path(file.directory) / library).generic_string();
        const auto libraryText = readText(assetPath(libraryPath));
        if (!libraryText) {
            return std::unexpected(fmt::format("material library {}: {}", libraryPath, libraryText.error()));
        }
        if (auto checked = checkMtlText(*libraryText); !checked) {
            return std::unexpected(fmt::format("material library {}: {}", libraryPath, checked.error()));
        }
    }

    tinyobj::ObjReader reader;
    // The reader opens the files itself, so both the file and the search directory are passed as
    // resolved paths, while file.directory keeps the unresolved spelling.
    if (!reader.ParseFromFile(assetPath(path).string(),
                              objReaderConfig(assetPath(file.directory).string()))) {
        return std::unexpected(reader.Error().empty() ? std::string("the reader failed") : reader.Error());
    }
    if (!reader.Warning().empty()) {
        spdlog::warn("Warning at .obj file {}: {}", path, reader.Warning());
    }
    // The reader is local to this call, so its results are copied into the returned file.
    file.attrib = reader.GetAttrib();
    file.shapes = reader.GetShapes();
    file.materials = reader.GetMaterials();
    // A text can pass every line check and still have no faces, for example one with only "v"
    // lines.
    if (triangleCount(file.shapes) == 0) {
        return std::unexpected(std::string("it holds no triangles"));
    }
    return file;
}

ObjFile readObjFile(const std::string& path) {
    auto file = loadObjFile(path);
    if (!file) {
        spdlog::error("Error loading .obj file {}: {}", path, file.error());
        throw std::runtime_error("Failed to load .obj file: " + path);
    }
    // Moves the parsed data out of the expected; returning *file would copy all the arrays.
    return std::move(*file);
}

// The weights add up to 1, so white gives 1. The colour (1, 0.5, 0) gives 0.2126 + 0.3576 =
// 0.5702.
float luminance(const tinyobj::real_t rgb[3]) {
    return static_cast<float>(0.2126 * static_cast<double>(rgb[0]) + 0.7152 * static_cast<double>(rgb[1]) +
                              0.0722 * static_cast<double>(rgb[2]));
}

// Both separators count on every platform. "a/b//x.obj" is cut to "a/b/" and then trimmed to
// "a/b".
std::string objDirectory(std::string_view objPath) {
    const auto separator = objPath.find_last_of("/\\");
    if (separator == std::string_view::npos) {
        return {};
    }
    std::string_view directory = objPath.substr(0, separator);
    while (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) {
        directory.remove_suffix(1);
    }
    return std::string(directory);
}

MaterialInputs deriveMaterialInputs(const tinyobj::shape_t& shape,
                                    const std::vector<tinyobj::material_t>& materials,
                                    std::string_view objDirectory) {
    MaterialInputs inputs;
    int materialId = -1;
    // A shape gets one material: with ids {-1, 2, 5} it is 2, and the faces using 5 get it too.
    for (const int id : shape.mesh.material_ids) {
        if (id >= 0) {
            materialId = id;
            break;
        }
    }
    // No material, or an id beyond the list, leaves the defaults of MaterialInputs in place.
    if (materialId < 0 || static_cast<std::size_t>(materialId) >= materials.size()) {
        return inputs;
    }
    const tinyobj::material_t& material = materials[static_cast<std::size_t>(materialId)];
    // Normalised, since the path is also the texture cache's key: rooms in sibling folders name the
    // same shared file as "../textures/x.png", and each spelling would load and keep its own copy.
    const auto joined = [&](const std::string& name) {
        // An empty name has to stay empty, since joining it would give the directory itself as a
        // texture path. "models/a" with "../textures/x.png" becomes "models/textures/x.png".
        return name.empty() ? std::string()
                            : (std::filesystem::path(objDirectory) / name).lexically_normal().string();
    };
    inputs.colour = {material.diffuse[0], material.diffuse[1], material.diffuse[2]};
    inputs.parameters = {luminance(material.ambient), luminance(material.diffuse),
                         luminance(material.specular), material.shininess};
    inputs.diffusePath = joined(material.diffuse_texname);
    inputs.normalPath = joined(material.normal_texname);
    return inputs;
}

void buildShapeMeshes(ObjFile& file) {
    std::vector<MeshData> meshes;
    meshes.reserve(file.shapes.size());
    for (const tinyobj::shape_t& shape : file.shapes) {
        auto mesh = buildShapeMesh(shape, file.attrib);
        if (!mesh) {
            return;
        }
        meshes.push_back(std::move(*mesh));
    }
    // Assigned after the loop, so a failure part way leaves no partial list and each entry lines
    // up with the shape of the same index.
    file.meshes = std::move(meshes);
}

} // namespace vesk
