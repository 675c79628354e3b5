#include "scene/ObjMesh.hpp"
#include "scene/ProceduralTextures.hpp"

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Every model the game ships must load the way the game loads it: each shape has faces (an empty one is
// fatal at upload), a normal at every vertex (the shaders normalise it: a zero one turns into NaN), and every
// texture its material names exists (a missing one is fatal when the material is first drawn), unless the
// name asks for a procedural texture.
TEST(ShippedModels, EveryObjLoadsWithFacesAndExistingTextures) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator("assets/models")) {
        if (entry.path().extension() != ".obj") {
            continue;
        }
        const std::string path = entry.path().generic_string();
        SCOPED_TRACE(path);
        ++files;
        const auto file = vesk::readObjFile(path);
        ASSERT_FALSE(file.shapes.empty());
        for (const auto& shape : file.shapes) {
            SCOPED_TRACE(shape.name);
            const auto mesh = vesk::buildShapeMesh(shape, file.attrib);
            ASSERT_TRUE(mesh) << mesh.error();
            EXPECT_FALSE(mesh->vertices.empty());
            for (std::size_t v = 0; v < mesh->vertices.size(); ++v) {
                const glm::vec3 normal = mesh->vertices[v].normal;
                ASSERT_GT(glm::length(normal), 0.5f) << "vertex " << v << " normal (" << normal.x << ", "
                                                     << normal.y << ", " << normal.z << ")";
            }
            const auto material = vesk::deriveMaterialInputs(shape, file.materials, file.directory);
            if (!material.diffusePath.empty() && !vesk::proceduralTextureForPath(material.diffusePath)) {
                EXPECT_TRUE(fs::exists(material.diffusePath)) << material.diffusePath;
            }
            if (!material.normalPath.empty()) {
                EXPECT_TRUE(fs::exists(material.normalPath)) << material.normalPath;
            }
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
