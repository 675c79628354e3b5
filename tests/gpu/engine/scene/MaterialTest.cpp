/*
 * Checks which texture a material ends up with: the shared defaults for empty paths, generated
 * textures for certain names, or an image loaded from a file and cached by its path. Identity is
 * tested by comparing the texture pointers that materials, defaultTexture() and cachedTexture()
 * return, and contents by reading level 0 back through a host-visible buffer. A material's
 * textures are in place only after loadTextures() or loadProceduralTexture() has run.
 */
#include "scene/Material.hpp"
#include "rhi/Buffer.hpp"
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

// Level 0 of a shader-readable RGBA8 texture, read back to the host.
std::vector<std::uint8_t> readLevelZero(const vesk::rhi::Image& image) {
    const auto& context = test::gpuContext();
    const auto extent = image.getExtent();
    // Four bytes per texel, multiplied in 64 bits. A 2 x 2 image gives 16 bytes.
    const std::uint64_t bytes = std::uint64_t{extent.width} * extent.height * 4;
    auto host = vesk::rhi::Buffer::create({.size = bytes,
                                           .usage = {},
                                           .hostVisible = true,
                                           .name = "ReadBack",
                                           .device = context->getDevice()})
                    .value();
    // Covers level 0 alone, so the other levels stay in the shader-readable layout throughout.
    const vk::ImageSubresourceRange level{.aspectMask = vk::ImageAspectFlagBits::eColor,
                                          .baseMipLevel = 0,
                                          .levelCount = 1,
                                          .baseArrayLayer = 0,
                                          .layerCount = 1};
    // Must describe the state the image is really in: a barrier with the wrong old layout would
    // not preserve the texels.
    const vesk::rhi::ImageState readable{.layout = vk::ImageLayout::eShaderReadOnlyOptimal,
                                         .access = vk::AccessFlagBits2::eShaderSampledRead,
                                         .stage = vk::PipelineStageFlagBits2::eAllGraphics};
    const vesk::rhi::ImageState source{.layout = vk::ImageLayout::eTransferSrcOptimal,
                                       .access = vk::AccessFlagBits2::eTransferRead,
                                       .stage = vk::PipelineStageFlagBits2::eTransfer};
    context->immediateSubmit([&](const vk::CommandBuffer& cmd) {
        auto barrier = vesk::rhi::imageBarrier(image.getHandle(), readable, source, level);
        cmd.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
        cmd.copyImageToBuffer(image.getHandle(), vk::ImageLayout::eTransferSrcOptimal, host->getHandle(),
                              vk::BufferImageCopy{.imageSubresource = image.getBaseLayers(),
                                                  .imageExtent = {extent.width, extent.height, 1}});
        // Puts the level back as it was found, because defaults and cached images are shared and
        // later users expect them to be readable by shaders.
        barrier = vesk::rhi::imageBarrier(image.getHandle(), source, readable, level);
        cmd.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
    });
    std::vector<std::uint8_t> texels(bytes);
    // The submit has finished by the time it returns, so the copied bytes are there to read.
    host->getData(texels.data(), bytes);
    return texels;
}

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
    // Compares pointers: materials without a path share the default image instead of each creating
    // one.
    EXPECT_EQ(plain->getDiffuseTexture(), Material::defaultTexture(TextureImageType::Diffuse));
    EXPECT_EQ(plain->getNormalTexture(), Material::defaultTexture(TextureImageType::Normal));
    ASSERT_TRUE(plain->getDescriptor());
    EXPECT_EQ(plain->getDescriptor()->getSetCount(), 1u);
    EXPECT_EQ(plain->getDiffuseTexture()->getFormat(), vk::Format::eR8G8B8A8Unorm);
    EXPECT_EQ(plain->getDiffuseTexture()->getMipLevels(), 1u);
    // Four bytes are a single texel, which is also why there is just one mip level.
    EXPECT_EQ(readLevelZero(*plain->getDiffuseTexture()), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(readLevelZero(*plain->getNormalTexture()), (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST_F(MaterialGpu, ProceduralNamesNeverOpenTheFileAndAreGeneratedOnce) {
    // Neither file exists: the names alone pick the generated textures.
    auto floor = material("assets/textures/stone_floor.png");
    floor->loadTextures();
    // The word "stone" in the file name selects the generated texture, which is cached under that
    // word and not under the path.
    EXPECT_EQ(floor->getDiffuseTexture(), Material::cachedTexture("stone"));
    EXPECT_EQ(floor->getDiffuseTexture()->getFormat(), vk::Format::eR8G8B8A8Srgb);
    // A full chain of 10 levels runs from 512 down to 1.
    EXPECT_EQ(floor->getDiffuseTexture()->getMipLevels(), 10u);

    auto both = material("tex/metal_and_wood.png");
    both->loadTextures();
    // The name contains both "metal" and "wood", and wood takes precedence.
    EXPECT_EQ(both->getDiffuseTexture(), Material::cachedTexture("wood"));

    auto metalA = material("");
    auto metalB = material("");
    metalA->loadProceduralTexture(vesk::ProceduralTexture::Metal);
    // Fetched between the two loads, so the checks below show that the second load reused this
    // image and did not replace it.
    const auto generated = Material::cachedTexture("metal");
    metalB->loadProceduralTexture(vesk::ProceduralTexture::Metal);
    EXPECT_EQ(metalA->getDiffuseTexture(), generated);
    EXPECT_EQ(metalB->getDiffuseTexture(), generated);
}

TEST_F(MaterialGpu, SamePathSharesOneCachedImage) {
    vesk::test::TempDir dir;
    // The four texels all differ, so swapped rows, columns or channels would show up in the
    // comparison.
    const std::array<std::uint8_t, 16> texels = {255, 0, 0,   255, 0, 255, 0, 255,
                                                 0,   0, 255, 255, 9, 9,   9, 255};
    const std::string path = (dir.path() / "wall.png").string();
    // Width 2, height 2, four channels and a row stride of 2 x 4 = 8 bytes.
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, texels.data(), 8), 0);
    auto a = material(path);
    auto b = material(path);
    a->loadTextures();
    b->loadTextures();
    EXPECT_EQ(a->getDiffuseTexture(), b->getDiffuseTexture());
    EXPECT_EQ(Material::cachedTexture(path), a->getDiffuseTexture());
    // A 2 x 2 image has one further level of 1 x 1.
    EXPECT_EQ(a->getDiffuseTexture()->getMipLevels(), 2u);
    // The copy moves raw bytes without any colour conversion, so the texels must match the written
    // ones exactly.
    EXPECT_EQ(readLevelZero(*a->getDiffuseTexture()),
              std::vector<std::uint8_t>(texels.begin(), texels.end()));
    // Only the image is shared; each material has a descriptor of its own.
    EXPECT_NE(a->getDescriptor(), b->getDescriptor());
}

} // namespace
