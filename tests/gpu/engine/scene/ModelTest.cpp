/*
 * Loads a three-object OBJ file from a temporary directory, checking that the plural loader
 * returns one model per object in file order and the singular one the first, with its material.
 */
#include "scene/Model.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"

#include "GpuContext.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ModelGpu, FirstModelOnlyAndMaterialsFromTheFile) {
    vesk::test::TempDir dir;
    dir.write("three.mtl", "newmtl red\nKa 1 0 0\nKd 1 0 0\n");
    const auto path =
        dir.write("three.obj", "mtllib three.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                               "o First\nusemtl red\nf 1 2 4 3\no Second\nf 1 2 3\no Third\nf 1 2 3\n");
    const auto models = vesk::loadObjModels(path, test::gpuContext());
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[1].name, "Second");
    // The quad 1 2 4 3 becomes two triangles sharing no vertices: 2 * 3 = 6, from four positions.
    EXPECT_EQ(models[0].geometry->getVertices().size(), 6u);

    const auto first = vesk::loadObjModel(path, test::gpuContext());
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.geometry->getName(), "First");
    EXPECT_EQ(first.material->getColor(), glm::vec4(1, 0, 0, 1));
    // Rec. 709 luminance of pure red: 0.2126 * 1 + 0.7152 * 0 + 0.0722 * 0.
    EXPECT_FLOAT_EQ(first.material->getParams()[0], 0.2126f);
    // At 48 bytes per vertex, 288 bytes.
    EXPECT_EQ(first.geometry->getVertexBuffer()->getSize(), 6u * 48u);
}

} // namespace
