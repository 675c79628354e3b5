/*
 * Checks the generated stone, metal and wood pixels, and the lookup that turns a texture path into
 * one of those kinds. Each pixel test generates a texture, confirms its size and full opacity,
 * generates it again to prove the result repeats, then walks every texel against colour bounds.
 * The generators return plain byte vectors, so whole textures can be compared with ==.
 */
#include "scene/ProceduralTextures.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::size_t kTexels = std::size_t{vesk::kProceduralTextureSize} * vesk::kProceduralTextureSize;

struct Rgb {
    int r, g, b;
};

// The index counts texels, not bytes: texel 3 starts at byte 12. Alpha is left out, and the
// channels widen to int so that sums and differences cannot wrap at 255.
Rgb texel(const std::vector<std::uint8_t>& pixels, std::size_t index) {
    return {pixels[index * 4], pixels[index * 4 + 1], pixels[index * 4 + 2]};
}

void expectOpaqueRgba(const std::vector<std::uint8_t>& pixels) {
    ASSERT_EQ(pixels.size(), kTexels * 4);
    for (std::size_t i = 0; i < kTexels; ++i) {
        ASSERT_EQ(pixels[i * 4 + 3], 255) << "texel " << i;
    }
}

TEST(ProceduralTextures, StoneIsRepeatableAndWithinItsRamp) {
    const auto stone = vesk::generateStoneTexture();
    expectOpaqueRgba(stone);
    EXPECT_EQ(stone, vesk::generateStoneTexture());
    // Darkest ramp colour at the darkest shade (0.8) up to the lightest colour unshaded.
    int lowest = 255;
    int highest = 0;
    for (std::size_t i = 0; i < kTexels; ++i) {
        const Rgb c = texel(stone, i);
        lowest = std::min({lowest, c.r, c.g, c.b});
        highest = std::max({highest, c.r, c.g, c.b});
    }
    // The casts round down: 0.39 * 0.8 * 255 = 79.56 gives 79, and 0.48 * 255 = 122.4 gives 122.
    // The spread check below rejects a flat grey, which would pass both bounds.
    EXPECT_GE(lowest, static_cast<int>(0.39f * 0.8f * 255.0f));
    EXPECT_LE(highest, static_cast<int>(0.48f * 255.0f));
    EXPECT_GT(highest - lowest, 10);
}

TEST(ProceduralTextures, MetalIsRepeatableWarmGrey) {
    const auto metal = vesk::generateMetalTexture();
    expectOpaqueRgba(metal);
    EXPECT_EQ(metal, vesk::generateMetalTexture());
    for (std::size_t i = 0; i < kTexels; ++i) {
        const Rgb c = texel(metal, i);
        ASSERT_GE(c.g, 120);
        ASSERT_LE(c.g, 160);
        ASSERT_GE(c.r, c.g);
        ASSERT_LE(c.b, c.g);
    }
}

TEST(ProceduralTextures, WoodHasBlackSeamsAndDependsOnTheRandomSeed) {
    const auto wood = vesk::generateWoodTexture(12345);
    expectOpaqueRgba(wood);
    EXPECT_EQ(wood, vesk::generateWoodTexture(12345));
    EXPECT_NE(wood, vesk::generateWoodTexture(54321));
    const std::size_t size = vesk::kProceduralTextureSize;
    for (std::size_t y = 0; y < size; ++y) {
        const bool seam = y % 128 == 0;
        for (std::size_t x = 0; x < size; ++x) {
            const Rgb c = texel(wood, y * size + x);
            if (seam) {
                ASSERT_EQ(c.r + c.g + c.b, 0) << x << ", " << y;
            } else {
                // The groove colour at the lowest brightness is the darkest a plank texel gets.
                ASSERT_GE(c.r, static_cast<int>(0.8f * 0.388f * 255.0f) - 1) << x << ", " << y;
                // Strictly falling red, green and blue keep planks brown; a grey texel would fail
                // here.
                ASSERT_GT(c.r, c.g);
                ASSERT_GT(c.g, c.b);
            }
        }
    }
}

// The fixed order decides, not the position in the path: metal_wood is Wood although "metal" comes
// first. Directory names count as well as file names, and matching is case-sensitive, so "Stone"
// finds nothing.
TEST(ProceduralTextures, PathPicksTheFirstKindInStoneWoodMetalOrder) {
    using vesk::ProceduralTexture;
    struct Case {
        const char* path;
        std::optional<ProceduralTexture> expected;
    };
    for (const auto& [path, expected] : {
             Case{"assets/textures/stone_floor.png", ProceduralTexture::Stone},
             Case{"tex/wood.png", ProceduralTexture::Wood},
             Case{"metal", ProceduralTexture::Metal},
             Case{"tex/metal_wood.png", ProceduralTexture::Wood},
             Case{"wood/metal/stone.png", ProceduralTexture::Stone},
             Case{"tex/Stone.png", std::nullopt},
             Case{"tex/wall.png", std::nullopt},
             Case{"", std::nullopt},
         }) {
        EXPECT_EQ(vesk::proceduralTextureForPath(path), expected) << path;
    }
    EXPECT_EQ(vesk::proceduralTextureName(ProceduralTexture::Wood), "wood");
}

} // namespace
