/*
 * Loads material textures and checks which image each material ends up with, by comparing image
 * pointers with Material's defaults and its cache. loadTextures takes a default for an empty path,
 * a generated texture when the path contains a known word, and otherwise the file itself. The
 * cache is reached through static functions and shared between materials, under the texture's word
 * or the file path.
 */
#include "scene/Material.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Image.hpp"
#include "rhi/VulkanContext.hpp"

#include "GpuContext.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <array>

namespace {

using vesk::Material;
using vesk::TextureImageType;

class MaterialGpu : public testing::Test {
protected:
    std::shared_ptr<Material> material(std::string_view diffuse, std::string_view normal = {}) const {
        return std::make_shared<Material>(glm::vec3(1.0f), glm::vec4(0.5f, 0.5f, 0.5f, 16.0f), diffuse,
                                          normal, test::gpuContext());
    }
};

TEST_F(MaterialGpu, EmptyPathsGetTheDefaultsAndADescriptor) {
    auto plain = material("");
    plain->loadTextures();
    EXPECT_EQ(plain->getDiffuseTexture(), Material::defaultTexture(TextureImageType::Diffuse));
    EXPECT_EQ(plain->getNormalTexture(), Material::defaultTexture(TextureImageType::Normal));
    ASSERT_TRUE(plain->getDescriptor());
    EXPECT_EQ(plain->getDescriptor()->getSetCount(), 1u);
    EXPECT_EQ(plain->getDiffuseTexture()->getFormat(), vk::Format::eR8G8B8A8Unorm);
    EXPECT_EQ(plain->getDiffuseTexture()->getMipLevels(), 1u);
}

TEST_F(MaterialGpu, ProceduralNamesNeverOpenTheFileAndAreGeneratedOnce) {
    // Neither file exists: the names alone pick the generated textures.
    auto floor = material("assets/textures/stone_floor.png");
    floor->loadTextures();
    EXPECT_EQ(floor->getDiffuseTexture(), Material::cachedTexture("stone"));
    EXPECT_EQ(floor->getDiffuseTexture()->getFormat(), vk::Format::eR8G8B8A8Srgb);
    // A full chain of 10 levels means a longest side of 512 to 1023 texels, since 512 halves to 1
    // in nine steps.
    EXPECT_EQ(floor->getDiffuseTexture()->getMipLevels(), 10u);

    // Two known words match here, and wood wins although metal stands first in the name.
    auto both = material("tex/metal_and_wood.png");
    both->loadTextures();
    EXPECT_EQ(both->getDiffuseTexture(), Material::cachedTexture("wood"));

    auto metalA = material("");
    auto metalB = material("");
    metalA->loadProceduralTexture(vesk::ProceduralTexture::Metal);
    // Fetched before metalB loads, so generating the texture a second time would show up as a
    // different pointer.
    const auto generated = Material::cachedTexture("metal");
    metalB->loadProceduralTexture(vesk::ProceduralTexture::Metal);
    EXPECT_EQ(metalA->getDiffuseTexture(), generated);
    EXPECT_EQ(metalB->getDiffuseTexture(), generated);
}

TEST_F(MaterialGpu, SamePathSharesOneCachedImage) {
    vesk::test::TempDir dir;
    const std::array<std::uint8_t, 16> texels = {255, 0, 0,   255, 0, 255, 0, 255,
                                                 0,   0, 255, 255, 9, 9,   9, 255};
    const std::string path = (dir.path() / "wall.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, texels.data(), 8), 0);
    auto a = material(path);
    auto b = material(path);
    a->loadTextures();
    b->loadTextures();
    EXPECT_EQ(a->getDiffuseTexture(), b->getDiffuseTexture());
    EXPECT_EQ(Material::cachedTexture(path), a->getDiffuseTexture());
    // The 2 x 2 picture has one further level of 1 x 1.
    EXPECT_EQ(a->getDiffuseTexture()->getMipLevels(), 2u);
    // The image is shared, but each material has a descriptor of its own.
    EXPECT_NE(a->getDescriptor(), b->getDescriptor());
}

} // namespace
