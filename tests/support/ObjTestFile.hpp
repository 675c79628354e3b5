/*
 * Reads an OBJ file and its materials into plain triangle lists, so that asset checks can measure
 * each part without a GPU. loadObj does the parsing and copies positions out of the shared vertex
 * array; ObjPart then computes its mean and bounds from its own triangles. Check error before
 * relying on the parts.
 */
#pragma once

#include <glm/glm.hpp>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A committed OBJ file read the plain way, part by part, for the asset checks: each part's name, the
// diffuse texture its material names, and its triangles.
struct Triangle {
    std::array<glm::vec3, 3> p;
};

struct ObjPart {
    std::string name;
    std::string diffuseTexture; // as written in the material library
    std::vector<Triangle> triangles;

    // A corner shared by several triangles counts once for each of them, so finely divided areas
    // pull the mean towards them. With no triangles the divisor is 1 and the result is the origin.
    glm::vec3 cornerMean() const {
        glm::dvec3 sum(0.0);
        for (const auto& t : triangles) {
            for (const auto& p : t.p) {
                sum += glm::dvec3(p);
            }
        }
        return glm::vec3(sum / static_cast<double>(std::max<size_t>(1, triangles.size() * 3)));
    }
    std::pair<glm::vec3, glm::vec3> bounds() const {
        // Inverted start values let the first corner set both ends; a part without triangles
        // returns them unchanged, with lo above hi.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& t : triangles) {
            for (const auto& p : t.p) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        return {lo, hi};
    }
};

struct ObjFile {
    std::vector<ObjPart> parts;
    // Set on failure, when parts is empty, but also for a warning, when the parts are still filled
    // in.
    std::string error;
};

inline ObjFile loadObj(const std::filesystem::path& path) {
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.mtl_search_path = path.parent_path().string();
    tinyobj::ObjReader reader;
    ObjFile file;
    if (!reader.ParseFromFile(path.string(), config)) {
        file.error = reader.Error().empty() ? "cannot read" : reader.Error();
        return file;
    }
    if (!reader.Warning().empty()) {
        file.error = "warning: " + reader.Warning();
    }
    const auto& positions = reader.GetAttrib().vertices;
    const auto& materials = reader.GetMaterials();
    for (const auto& shape : reader.GetShapes()) {
        ObjPart part;
        part.name = shape.name;
        // The first face with a valid material decides the texture for the whole part; faces
        // without a material have id -1.
        for (int id : shape.mesh.material_ids) {
            if (id >= 0 && static_cast<size_t>(id) < materials.size()) {
                part.diffuseTexture = materials[static_cast<size_t>(id)].diffuse_texname;
                break;
            }
        }
        const auto& indices = shape.mesh.indices;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle t;
            for (size_t k = 0; k < 3; ++k) {
                // Positions lie flat as x, y, z, so vertex 2 starts at element 6.
                const auto v = static_cast<size_t>(indices[i + k].vertex_index) * 3;
                t.p[k] = {positions[v], positions[v + 1], positions[v + 2]};
            }
            part.triangles.push_back(t);
        }
        file.parts.push_back(std::move(part));
    }
    return file;
}

} // namespace test
