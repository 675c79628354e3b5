/*
 * Creates images on the test device and checks their layers, aspect, extent, mip count and pixels.
 * The first two tests only query images made from an ImageCreateInfo. The other two write a PNG
 * into a temporary directory, load it as a mipmapped texture and fetch single levels with
 * readLevel, which copies through a host-visible buffer. readLevel expects the image in the
 * shader-read-only layout and puts it back there, so several levels can be read one after another.
 */
#include "rhi/Image.hpp"
#include "GpuContext.hpp"
#include "TempDir.hpp"
#include "rhi/Buffer.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

namespace {

using vesk::rhi::Image;
using vesk::rhi::ImageCreateInfo;

// A view over six layers reaches all of them, whether they are seen as a cube or as a plain array
// (how the lighting pass samples the shadow faces), not only the first.
TEST(Image, LayeredImageViewCoversEveryLayer) {
    for (const vk::ImageViewType viewType : {vk::ImageViewType::eCube, vk::ImageViewType::e2DArray}) {
        SCOPED_TRACE(vk::to_string(viewType));
        // A cube view needs square faces and six layers, so 32 x 32 with 6 layers suits both view
        // types.
        auto image = Image::create(ImageCreateInfo{.width = 32,
                                                   .height = 32,
                                                   .usage = vk::ImageUsageFlagBits::eColorAttachment |
                                                            vk::ImageUsageFlagBits::eSampled,
                                                   .format = vk::Format::eR32Sfloat,
                                                   .arrayLayers = 6,
                                                   .name = "Layers",
                                                   .device = test::gpuDevice(),
                                                   .viewType = viewType});
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ((*image)->getFullRange().layerCount, 6u);
        EXPECT_EQ((*image)->getBaseLayers().layerCount, 1u);
        EXPECT_EQ((*image)->getMipLevels(), 1u);
        EXPECT_TRUE((*image)->getView());
    }
}

TEST(Image, DepthImageHasDepthAspectAndOneLayer) {
    auto image = Image::create(ImageCreateInfo{.width = 64,
                                               .height = 48,
                                               .usage = vk::ImageUsageFlagBits::eDepthStencilAttachment,
                                               .format = vk::Format::eD32Sfloat,
                                               .name = "Depth",
                                               .device = test::gpuDevice()});
    ASSERT_TRUE(image.has_value()) << image.error();
    EXPECT_EQ((*image)->getAspect(), vk::ImageAspectFlags(vk::ImageAspectFlagBits::eDepth));
    EXPECT_EQ((*image)->getFullRange().layerCount, 1u);
    EXPECT_EQ((*image)->getExtent(), (vk::Extent2D{64, 48}));
}

// Reads mip `level` of a shader-read-only RGBA8 image back to the host.
std::vector<std::uint8_t> readLevel(const Image& image, std::uint32_t level) {
    auto& context = *test::gpuContext();
    // Each level halves the sides, rounding down but not below 1: for a 16 x 2 image at level 4
    // the shifts give 1 and 0, and the 0 becomes 1.
    std::uint32_t width = std::max(image.getExtent().width >> level, 1u);
    std::uint32_t height = std::max(image.getExtent().height >> level, 1u);
    auto buffer = *vesk::rhi::Buffer::create(
        {.size = std::uint64_t{width} * height * 4, .hostVisible = true, .device = context.getDevice()});
    context.immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        // The barriers cover the requested level only, so the other levels stay in the
        // shader-read-only layout.
        vk::ImageSubresourceRange range = image.getFullRange();
        range.baseMipLevel = level;
        range.levelCount = 1;
        auto toSource =
            vesk::rhi::imageBarrier(image.getHandle(), {.layout = vk::ImageLayout::eShaderReadOnlyOptimal},
                                    {.layout = vk::ImageLayout::eTransferSrcOptimal,
                                     .access = vk::AccessFlagBits2::eTransferRead,
                                     .stage = vk::PipelineStageFlagBits2::eCopy},
                                    range);
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &toSource});
        // The buffer row length is left at 0, which means tightly packed rows, so the result can
        // be compared with a plain pixel array.
        vk::BufferImageCopy region{.imageSubresource = {.aspectMask = vk::ImageAspectFlagBits::eColor,
                                                        .mipLevel = level,
                                                        .baseArrayLayer = 0,
                                                        .layerCount = 1},
                                   .imageExtent = {width, height, 1}};
        commandBuffer.copyImageToBuffer(image.getHandle(), vk::ImageLayout::eTransferSrcOptimal,
                                        buffer->getHandle(), region);
        // Without this way back, a later read of the same level would name a layout the image is
        // no longer in.
        auto back = vesk::rhi::imageBarrier(image.getHandle(),
                                            {.layout = vk::ImageLayout::eTransferSrcOptimal,
                                             .access = vk::AccessFlagBits2::eTransferRead,
                                             .stage = vk::PipelineStageFlagBits2::eCopy},
                                            {.layout = vk::ImageLayout::eShaderReadOnlyOptimal}, range);
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &back});
    });
    std::vector<std::uint8_t> pixels(buffer->getSize());
    buffer->getData(pixels.data(), pixels.size());
    return pixels;
}

// An 8 x 8 RGB picture of four 4 x 4 single-colour quadrants: every mip level down to 2 x 2 shows
// the quadrant colours, whichever texel a nearest-filter blit picks.
TEST(Image, TextureFileRoundTripsThroughUploadAndMipChain) {
    const std::array<std::array<std::uint8_t, 3>, 4> quadrant{
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {40, 80, 120}}};
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Picks the quadrant, row first: x = 5, y = 2 gives 0 * 2 + 1 = 1, green; x = 1, y = 6
            // gives 1 * 2 + 0 = 2, blue.
            const auto& colour = quadrant[(y / 4) * 2 + x / 4];
            rgb.insert(rgb.end(), colour.begin(), colour.end());
            rgba.insert(rgba.end(), colour.begin(), colour.end());
            // The file has no alpha channel but the texture is RGBA8, so the loaded texels are
            // expected to be opaque.
            rgba.push_back(255);
        }
    }
    vesk::test::TempDir dir;
    auto path = (dir.path() / "quadrants.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 8, 8, 3, rgb.data(), 8 * 3), 0);

    auto image = Image::create(path, "Quadrants", vk::Format::eR8G8B8A8Unorm, *test::gpuContext());
    // The name comes from the file name without its extension, not from the second argument.
    EXPECT_EQ(image->getName(), "Texture[quadrants]");
    // Sides of 8, 4, 2 and 1 make 4 levels.
    EXPECT_EQ(image->getMipLevels(), 4u);
    EXPECT_EQ(readLevel(*image, 0), rgba);

    // Level 2 is 2 x 2, one texel per quadrant in the same row order as the array.
    std::vector<std::uint8_t> level2;
    for (const auto& colour : quadrant) {
        level2.insert(level2.end(), colour.begin(), colour.end());
        level2.push_back(255);
    }
    EXPECT_EQ(readLevel(*image, 2), level2);
    // Level 3 is a single texel whose colour depends on which one the filter picks, so only its 4
    // bytes are counted.
    EXPECT_EQ(readLevel(*image, 3).size(), 4u);
}

TEST(Image, NonSquareTextureKeepsEveryLevelAtLeastOneTexel) {
    // One value throughout, so neither the filter nor the sRGB conversion between levels should
    // change what the last level holds.
    std::vector<std::uint8_t> rgba(16 * 2 * 4, 200);
    vesk::test::TempDir dir;
    auto path = (dir.path() / "strip.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 16, 2, 4, rgba.data(), 16 * 4), 0);

    auto image = Image::create(path, "Strip", vk::Format::eR8G8B8A8Srgb, *test::gpuContext());
    // The longer side sets the count: 16, 8, 4, 2, 1 make 5 levels, with the height at 1 from
    // level 1 on. ASSERT keeps readLevel from asking for a level the image lacks.
    ASSERT_EQ(image->getMipLevels(), 5u);
    auto last = readLevel(*image, 4);
    EXPECT_EQ(last, (std::vector<std::uint8_t>{200, 200, 200, 200}));
}

} // namespace
