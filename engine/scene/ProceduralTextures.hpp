#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk {

// Side length of every generated texture, in texels.
inline constexpr std::uint32_t kProceduralTextureSize = 512;

// The procedural diffuse textures a material can ask for by naming them in its texture path.
enum class ProceduralTexture : std::uint8_t { Stone = 0, Wood = 1, Metal = 2 };

// "stone", "wood" or "metal": also the texture cache key of the generated image.
std::string_view proceduralTextureName(ProceduralTexture kind);

// The procedural texture a diffuse path asks for: the first of "stone", "wood", "metal" (in that order)
// that occurs anywhere in it, so "metal_wood.png" is wood.
std::optional<ProceduralTexture> proceduralTextureForPath(std::string_view path);

// Generates the texture of that kind; wood draws its planks from `randomSeed`.
std::vector<std::uint8_t> generateProceduralTexture(ProceduralTexture kind, std::uint32_t randomSeed);

// Each generator returns kProceduralTextureSize^2 RGBA8 texels, row by row from the top, alpha 255.

// Warped grey-green stone; identical on every run.
std::vector<std::uint8_t> generateStoneTexture();
// Brushed metal streaked along x; identical on every run.
std::vector<std::uint8_t> generateMetalTexture();
// Four wooden planks with black seams. The plank parameters come from a Mersenne Twister seeded with
// `randomSeed`; the game passes a fresh random-device value, so the planks differ from run to run.
std::vector<std::uint8_t> generateWoodTexture(std::uint32_t randomSeed);

} // namespace vesk
