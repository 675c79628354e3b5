/*
 * Checks the helpers that derive image aspects, mip counts and descriptor pool sizes, and the
 * decoding of textures. The texture tests encode tiny pictures with stb_image_write and decode
 * them again, so each expected byte is known. Decoding from memory reports a failure as an error
 * value, while loading from a file ends the process, which is why the file failures are death
 * tests.
 */
#include "rhi/ImageFormat.hpp"
#include "StderrLog.hpp"
#include "TempDir.hpp"
#include "TestNames.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/TextureData.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>

namespace {

using A = vk::ImageAspectFlagBits;
using F = vk::Format;

// A format and the aspect flags it should give; empty flags mean the format has no known aspect.
struct AspectCase {
    F format;
    vk::ImageAspectFlags expected;
};

class ImageAspect : public testing::TestWithParam<AspectCase> {};

TEST_P(ImageAspect, DerivedFromFormat) {
    EXPECT_EQ(vesk::rhi::aspectFromFormat(GetParam().format), GetParam().expected)
        << vk::to_string(GetParam().format);
}

// Formats that hold both depth and stencil must give both bits. The undefined format and a number
// that is no format at all give empty flags instead of falling back to colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageAspect,
    testing::Values(AspectCase{F::eR8G8B8A8Unorm, A::eColor}, AspectCase{F::eB8G8R8A8Unorm, A::eColor},
                    AspectCase{F::eR16G16B16A16Sfloat, A::eColor}, AspectCase{F::eR32Sfloat, A::eColor},
                    AspectCase{F::eD16Unorm, A::eDepth}, AspectCase{F::eX8D24UnormPack32, A::eDepth},
                    AspectCase{F::eD32Sfloat, A::eDepth}, AspectCase{F::eS8Uint, A::eStencil},
                    AspectCase{F::eD16UnormS8Uint, A::eDepth | A::eStencil},
                    AspectCase{F::eD24UnormS8Uint, A::eDepth | A::eStencil},
                    AspectCase{F::eD32SfloatS8Uint, A::eDepth | A::eStencil}, AspectCase{F::eUndefined, {}},
                    AspectCase{static_cast<F>(999999), {}}),
    [](const auto& info) { return test::nameFromText(vk::to_string(info.param.format)); });

// A full chain halves the longer side until it reaches 1, so the count is the rounded-down base-2
// logarithm plus one. For 300 x 200 that is 8 + 1 = 9, the same as for 256; for 8 x 2 the sides of
// 8, 4, 2 and 1 make 4.
TEST(MipLevels, FullChainFromTheLongerSide) {
    EXPECT_EQ(vesk::rhi::mipLevelCount(256, 256, true), 9u);
    EXPECT_EQ(vesk::rhi::mipLevelCount(300, 200, true), 9u);
    EXPECT_EQ(vesk::rhi::mipLevelCount(8, 2, true), 4u);
    EXPECT_EQ(vesk::rhi::mipLevelCount(1, 1, true), 1u);
    EXPECT_EQ(vesk::rhi::mipLevelCount(256, 256, false), 1u);
    // An empty image still gets one level, so the count never drops to zero here.
    EXPECT_EQ(vesk::rhi::mipLevelCount(0, 0, true), 1u);
    // 2^31 is the largest power of two that fits in 32 bits and gives 31 + 1 levels; arithmetic in
    // a signed 32-bit integer would go wrong here.
    EXPECT_EQ(vesk::rhi::mipLevelCount(0x80000000u, 1, true), 32u);
}

// Each count is multiplied by the number of sets: 2 x 3 = 6, 1 x 3 = 3 and 1 x 3 = 3. The two
// uniform buffer bindings stay separate entries, which Vulkan allows because it adds up entries of
// the same type.
TEST(DescriptorPoolSizes, OneEntryPerBindingScaledBySetCount) {
    using T = vk::DescriptorType;
    std::vector<vk::DescriptorSetLayoutBinding> bindings{
        {.binding = 0, .descriptorType = T::eUniformBuffer, .descriptorCount = 2},
        {.binding = 1, .descriptorType = T::eCombinedImageSampler, .descriptorCount = 1},
        {.binding = 2, .descriptorType = T::eUniformBuffer, .descriptorCount = 1},
    };
    auto sizes = vesk::rhi::descriptorPoolSizes(bindings, 3);
    EXPECT_EQ(sizes, (std::vector<vk::DescriptorPoolSize>{
                         {T::eUniformBuffer, 6}, {T::eCombinedImageSampler, 3}, {T::eUniformBuffer, 3}}));
}

// The pixels are widened to the four channels asked for, with alpha filled in as 255, while
// channels still reports the 3 stored in the file. The name loses only its last extension, so
// "stone.albedo.png" becomes "stone.albedo".
TEST(TextureFile, ThreeChannelFileDecodesAsRgba) {
    vesk::test::TempDir dir;
    std::array<std::uint8_t, 2 * 1 * 3> rgb{10, 20, 30, 40, 50, 60};
    auto path = dir.path() / "stone.albedo.png";
    // The last argument is the length of a row in bytes: two pixels of three channels.
    ASSERT_NE(stbi_write_png(path.string().c_str(), 2, 1, 3, rgb.data(), 2 * 3), 0);

    auto texture = vesk::rhi::loadTextureFile(path, 4);
    EXPECT_EQ(texture.width, 2);
    EXPECT_EQ(texture.height, 1);
    EXPECT_EQ(texture.channels, 3);
    EXPECT_EQ(texture.name, "stone.albedo");
    std::array<std::uint8_t, 8> expected{10, 20, 30, 255, 40, 50, 60, 255};
    // Two pixels of four channels are 8 bytes, the length of the expected array.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), texture.pixels.get()));
}

TEST(TextureBytes, DecodeFromMemoryOrSayWhyNot) {
    std::array<std::uint8_t, 2> grey{7, 9};
    std::vector<std::uint8_t> bytes;
    // The encoder may hand over its output in several pieces, so each one is added at the end.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    ASSERT_NE(stbi_write_png_to_func(append, &bytes, 2, 1, 1, grey.data(), 2), 0);

    const auto texture = vesk::rhi::decodeTexture(bytes, 4);
    // The message is evaluated only when the assertion fails, so error() is not asked of a result
    // that holds a texture.
    ASSERT_TRUE(texture.has_value()) << texture.error();
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 1);
    EXPECT_EQ(texture->channels, 1);
    // A grey value is copied into red, green and blue, and alpha becomes 255.
    std::array<std::uint8_t, 8> expected{7, 7, 7, 255, 9, 9, 9, 255};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), texture->pixels.get()));

    // Twenty bytes keep the 8-byte PNG signature but end inside the header chunk, so the data
    // starts like a PNG and fails later, in decoding.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 20);
    const auto broken = vesk::rhi::decodeTexture(cut, 4);
    ASSERT_FALSE(broken.has_value());
    EXPECT_FALSE(broken.error().empty());
}

// stb_image reads other formats too; a texture must be a PNG file whatever its name says.
TEST(TextureBytes, OnlyPngFilesAreDecoded) {
    std::array<std::uint8_t, 4> rgba{1, 2, 3, 4};
    std::vector<std::uint8_t> tga;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    // The picture itself is well formed, so the refusal below comes from its format and not from
    // damaged data.
    ASSERT_NE(stbi_write_tga_to_func(append, &tga, 1, 1, 4, rgba.data()), 0);

    const auto texture = vesk::rhi::decodeTexture(tga, 4);
    ASSERT_FALSE(texture.has_value());
    EXPECT_EQ(texture.error(), "not a PNG file");
}

TEST(TextureFileDeathTest, MissingFileIsFatal) {
    // The comma expression runs in the child process: it first sends the log to stderr, where the
    // death test looks for the message, and then loads. The extra parentheses keep the macro from
    // splitting it into two arguments.
    EXPECT_EXIT((vesk::test::logToStderr(), vesk::rhi::loadTextureFile("assets/textures/nothing.png", 4)),
                testing::ExitedWithCode(1), "The specified file assets/textures/nothing.png does not exist.");
}

// The file exists this time, so the load gets past the missing-file check and fails on the
// content. The pattern leaves the folder open because the temporary path varies.
TEST(TextureFileDeathTest, UndecodableFileIsFatal) {
    vesk::test::TempDir dir;
    auto path = dir.write("broken.png", "not a picture");
    EXPECT_EXIT((vesk::test::logToStderr(), vesk::rhi::loadTextureFile(path, 4)), testing::ExitedWithCode(1),
                "Failed to load texture file: .*broken.png");
}

} // namespace
