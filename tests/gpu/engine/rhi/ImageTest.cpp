/*
 * Checks images on a real device: the layers and aspects their views cover, textures loaded from
 * files with their mip chains, and the tracking of layout and access between uses. The file tests
 * write a small PNG to a temporary directory, load it through Image::create and compare single mip
 * levels that readLevel copies back to the host. The tracking tests look at the barriers
 * transition returns, then record real ones through require.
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
        // The full range spans all six layers, while the base range stays at one even on a layered
        // image.
        EXPECT_EQ((*image)->getBaseLayers().layerCount, 1u);
        EXPECT_EQ((*image)->getMipLevels(), 1u);
        EXPECT_TRUE((*image)->getView());
    }
}

// Width and height differ so that swapping them would show in the extent.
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
    // The image must be in the shader-read-only layout on entry and is returned to it, so one
    // image can be read several times in a row. Both barriers are built by hand and bypass the
    // tracked state, which therefore still matches the real layout afterwards.
    auto& context = *test::gpuContext();
    // Each level halves the size, rounded down but never below one texel: a 16 x 2 image at level
    // 4 gives 16 >> 4 = 1 and 2 >> 4 = 0, raised to 1.
    std::uint32_t width = std::max(image.getExtent().width >> level, 1u);
    std::uint32_t height = std::max(image.getExtent().height >> level, 1u);
    // Four bytes per texel fits RGBA8 only. The copy region sets no row length, so rows arrive
    // tightly packed and the size needs no padding.
    auto buffer = *vesk::rhi::Buffer::create(
        {.size = std::uint64_t{width} * height * 4, .hostVisible = true, .device = context.getDevice()});
    context.immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        // Keeps the image's own aspect and layers and narrows the barrier to the one level being
        // copied; the other levels stay shader-read-only.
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
        vk::BufferImageCopy region{.imageSubresource = {.aspectMask = vk::ImageAspectFlagBits::eColor,
                                                        .mipLevel = level,
                                                        .baseArrayLayer = 0,
                                                        .layerCount = 1},
                                   .imageExtent = {width, height, 1}};
        commandBuffer.copyImageToBuffer(image.getHandle(), vk::ImageLayout::eTransferSrcOptimal,
                                        buffer->getHandle(), region);
        // Without the way back, the next call would name a layout the image is no longer in.
        auto back = vesk::rhi::imageBarrier(image.getHandle(),
                                            {.layout = vk::ImageLayout::eTransferSrcOptimal,
                                             .access = vk::AccessFlagBits2::eTransferRead,
                                             .stage = vk::PipelineStageFlagBits2::eCopy},
                                            {.layout = vk::ImageLayout::eShaderReadOnlyOptimal}, range);
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &back});
    });
    // The host may read now because immediateSubmit is expected to return only once the copy has
    // finished.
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
            // Integer division picks the quadrant: x = 5, y = 2 gives 0 * 2 + 1 = 1, green; x = 1,
            // y = 6 gives 1 * 2 + 0 = 2, blue.
            const auto& colour = quadrant[(y / 4) * 2 + x / 4];
            rgb.insert(rgb.end(), colour.begin(), colour.end());
            rgba.insert(rgba.end(), colour.begin(), colour.end());
            // The file has three channels but the image has four, so the loader has to fill in an
            // opaque alpha.
            rgba.push_back(255);
        }
    }
    vesk::test::TempDir dir;
    auto path = (dir.path() / "quadrants.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 8, 8, 3, rgb.data(), 8 * 3), 0);

    auto image = Image::create(path, "Quadrants", vk::Format::eR8G8B8A8Unorm, *test::gpuContext());
    // The name comes from the file name without its extension, not from the "Quadrants" argument.
    EXPECT_EQ(image->getName(), "Texture[quadrants]");
    // 8, 4, 2 and 1 texels a side make four levels.
    EXPECT_EQ(image->getMipLevels(), 4u);
    EXPECT_EQ(readLevel(*image, 0), rgba);

    // Level 2 is 2 x 2, one texel per quadrant, in the same row order as the colour table.
    std::vector<std::uint8_t> level2;
    for (const auto& colour : quadrant) {
        level2.insert(level2.end(), colour.begin(), colour.end());
        level2.push_back(255);
    }
    EXPECT_EQ(readLevel(*image, 2), level2);
    // Level 3 is a single texel whose colour depends on which quadrant the filter picks, so only
    // its four bytes are checked.
    EXPECT_EQ(readLevel(*image, 3).size(), 4u);
}

TEST(Image, NonSquareTextureKeepsEveryLevelAtLeastOneTexel) {
    // With one value everywhere, no choice of filter can change the expected texel at the end of
    // the chain.
    std::vector<std::uint8_t> rgba(16 * 2 * 4, 200);
    vesk::test::TempDir dir;
    auto path = (dir.path() / "strip.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 16, 2, 4, rgba.data(), 16 * 4), 0);

    auto image = Image::create(path, "Strip", vk::Format::eR8G8B8A8Srgb, *test::gpuContext());
    // The longer side sets the count: 16 x 2, 8 x 1, 4 x 1, 2 x 1 and 1 x 1 make five levels. The
    // height reaches 1 early and has to stay there.
    ASSERT_EQ(image->getMipLevels(), 5u);
    auto last = readLevel(*image, 4);
    EXPECT_EQ(last, (std::vector<std::uint8_t>{200, 200, 200, 200}));
}

// The image remembers the state its last transition left it in: each barrier starts from there, so a
// pass asks only for the state it needs. A read after the same read needs none; a write after the same
// write still does; a discarding transition starts from the undefined layout.
TEST(Image, TransitionStartsFromTheStateTheLastOneLeft) {
    using vesk::rhi::ImageContents;
    using vesk::rhi::ImageState;
    const ImageState write{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                           .access = vk::AccessFlagBits2::eColorAttachmentWrite,
                           .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput};
    const ImageState sampled{.layout = vk::ImageLayout::eShaderReadOnlyOptimal,
                             .access = vk::AccessFlagBits2::eShaderSampledRead,
                             .stage = vk::PipelineStageFlagBits2::eFragmentShader};
    auto created = Image::create(
        ImageCreateInfo{.width = 8,
                        .height = 8,
                        .usage = vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eSampled,
                        .format = vk::Format::eR8G8B8A8Unorm,
                        .arrayLayers = 6,
                        .name = "Tracked",
                        .device = test::gpuDevice(),
                        .viewType = vk::ImageViewType::e2DArray});
    ASSERT_TRUE(created.has_value()) << created.error();
    Image& image = **created;
    EXPECT_EQ(image.getState().layout, vk::ImageLayout::eUndefined);

    // transition hands back the barrier and updates the tracked state but records nothing, so from
    // here on the tracked layout runs ahead of the real one.
    const auto first = image.transition(write);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->oldLayout, vk::ImageLayout::eUndefined);
    EXPECT_EQ(first->newLayout, write.layout);
    EXPECT_EQ(first->subresourceRange.layerCount, 6u) << "every layer moves together";

    // The source half must match the earlier write and the destination half the coming read;
    // otherwise the sampling pass could start before the colour writes are finished.
    const auto second = image.transition(sampled);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->oldLayout, write.layout);
    EXPECT_EQ(second->srcAccessMask, write.access);
    EXPECT_EQ(second->srcStageMask, write.stage);
    EXPECT_EQ(second->newLayout, sampled.layout);
    EXPECT_EQ(second->dstAccessMask, sampled.access);
    EXPECT_EQ(second->dstStageMask, sampled.stage);
    EXPECT_EQ(image.getState().layout, sampled.layout);

    EXPECT_FALSE(image.transition(sampled).has_value()) << "a read after the same read";
    EXPECT_TRUE(image.transition(write).has_value());
    // The layout is unchanged, yet two writes still need an order between them, so comparing
    // states for equality is not enough to skip a barrier.
    EXPECT_TRUE(image.transition(write).has_value()) << "a write after the same write";
    // Discarding drops the old contents but not the wait: the layout restarts at undefined while
    // the source access and stage still come from the previous write.
    const auto discarded = image.transition(sampled, ImageContents::Discard);
    ASSERT_TRUE(discarded.has_value());
    EXPECT_EQ(discarded->oldLayout, vk::ImageLayout::eUndefined);
    EXPECT_EQ(discarded->srcAccessMask, write.access) << "the last write still finishes first";

    // Recorded for real, a chain of tracked barriers satisfies the device (nothing was recorded for the
    // transitions above, hence the discarding start).
    test::gpuContext()->immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        // Tracking says sampled at this point, but the device has never moved the image out of
        // undefined. A start that kept the contents would name the wrong old layout; the second
        // call can then build on the first.
        image.require(commandBuffer, write, ImageContents::Discard);
        image.require(commandBuffer, sampled);
    });
    EXPECT_EQ(image.getState().layout, sampled.layout);
}

// An uploaded texture is tracked as shader-read-only, so the first pass that samples it adds no barrier.
TEST(Image, UploadedTextureIsTrackedAsSampled) {
    // Sixteen bytes are exactly 2 x 2 texels of four bytes.
    const std::array<std::byte, 16> texels{};
    auto image = Image::createFromPixels(*test::gpuContext(), texels, 2, 2, vk::Format::eR8G8B8A8Unorm,
                                         "Uploaded", false);
    ASSERT_TRUE(image.has_value()) << image.error();
    EXPECT_EQ((*image)->getState().layout, vk::ImageLayout::eShaderReadOnlyOptimal);
}

} // namespace
