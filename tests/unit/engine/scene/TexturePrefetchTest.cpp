#include "scene/TexturePrefetch.hpp"
#include "TempDir.hpp"
#include "rhi/TextureData.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <span>

namespace {

std::vector<std::uint8_t> bytesOf(const vesk::rhi::TextureData& texture) {
    const std::span pixels(texture.pixels.get(),
                           static_cast<std::size_t>(texture.width * texture.height * 4));
    return {pixels.begin(), pixels.end()};
}

// The worker's results must be exactly what the caller would have produced itself, and each item is
// handed out once, so a second material asking for it goes through the texture cache as before.
TEST(TexturePrefetch, HandsOutWhatTheLoadersMakeOnceEach) {
    const vesk::test::TempDir dir;
    const auto png = (dir.path() / "rgb.png").string();
    const std::array<std::uint8_t, 6> rgb{255, 0, 0, 0, 128, 255};
    ASSERT_NE(stbi_write_png(png.c_str(), 2, 1, 3, rgb.data(), 2 * 3), 0);

    vesk::TexturePrefetch prefetch;
    prefetch.start({vesk::ProceduralTexture::Metal, vesk::ProceduralTexture::Wood}, {png}, 7);

    auto texture = prefetch.takeFile(png);
    ASSERT_TRUE(texture.has_value());
    const vesk::rhi::TextureData direct = vesk::rhi::loadTextureFile(png, 4);
    EXPECT_EQ(texture->name, direct.name);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 1);
    EXPECT_EQ(bytesOf(*texture), bytesOf(direct));
    EXPECT_FALSE(prefetch.takeFile(png).has_value());

    const auto wood = prefetch.takeProcedural(vesk::ProceduralTexture::Wood);
    ASSERT_TRUE(wood.has_value());
    EXPECT_EQ(*wood, vesk::generateWoodTexture(7));
    EXPECT_FALSE(prefetch.takeProcedural(vesk::ProceduralTexture::Wood).has_value());
    EXPECT_EQ(prefetch.takeProcedural(vesk::ProceduralTexture::Metal), vesk::generateMetalTexture());
    // Stone was never queued, nor was any other file.
    EXPECT_FALSE(prefetch.takeProcedural(vesk::ProceduralTexture::Stone).has_value());
    EXPECT_FALSE(prefetch.takeFile((dir.path() / "other.png").string()).has_value());
}

// A file the worker cannot read or decode yields nothing, so the caller's own load reports it with
// its usual fatal message instead of the worker ending the process from its thread.
TEST(TexturePrefetch, UnreadableFilesYieldNothing) {
    const vesk::test::TempDir dir;
    const std::string missing = (dir.path() / "missing.png").string();
    const std::string notPng = dir.write("fake.png", "GIF89a not a png");

    vesk::TexturePrefetch prefetch;
    prefetch.start({}, {missing, notPng}, 0);
    EXPECT_FALSE(prefetch.takeFile(missing).has_value());
    EXPECT_FALSE(prefetch.takeFile(notPng).has_value());
}

} // namespace
