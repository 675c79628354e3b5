/*
 * Splits the input into OBJ and material text, runs the line checks on both, then parses them and
 * builds a mesh per shape, checking its indices and tangents. Each stage sees only what the one
 * before accepted, and a refusal ends the input quietly if it carries an error text.
 */
#include "FuzzTargets.hpp"

#include "scene/ObjFileChecks.hpp"
#include "scene/ObjMesh.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace fuzz {

void obj(Input data) {
    const auto split = std::find(data.begin(), data.end(), std::uint8_t{0});
    const std::string objText(data.begin(), split);
    // Without a zero byte the split is the end, which must not be stepped past, and the material
    // text is empty. Zero bytes after the first stay in the material text.
    const std::string mtlText(split == data.end() ? split : split + 1, data.end());

    // The game parses only what its line checks accept; the checks themselves must take any bytes.
    const auto libraries = vesk::checkObjText(objText);
    const auto materials = vesk::checkMtlText(mtlText);
    if (!libraries || !materials) {
        // If both texts are refused, only the OBJ error is looked at.
        require(!(libraries ? materials.error() : libraries.error()).empty(), "a refusal says why");
        return;
    }

    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(objText, mtlText, vesk::objReaderConfig(""))) {
        return;
    }
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        // The result is dropped; the call is here to run the code on odd materials.
        vesk::deriveMaterialInputs(shape, reader.GetMaterials(), "");
        const auto mesh = vesk::buildShapeMesh(shape, reader.GetAttrib());
        if (!mesh) {
            continue;
        }
        require(mesh->indices.size() == mesh->vertices.size() && mesh->vertices.size() % 3 == 0,
                "one vertex per triangle corner");
        for (std::size_t i = 0; i < mesh->indices.size(); ++i) {
            require(mesh->indices[i] == i, "indices run 0, 1, 2, ...");
        }
        for (const vesk::Vertex& vertex : mesh->vertices) {
            const glm::vec3 tangent(vertex.tangent);
            const float length = glm::length(tangent);
            require(std::isfinite(length) && std::abs(length - 1.0f) < 1e-3f,
                    "tangents are finite unit vectors");
            require(vertex.tangent.w == 1.0f || vertex.tangent.w == -1.0f, "handedness is +1 or -1");
        }
    }
}

} // namespace fuzz
