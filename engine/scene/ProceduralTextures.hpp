#pragma once

#include <cstdint>
#include <vector>

namespace vesk {

// Side length of every generated texture, in texels.
inline constexpr std::uint32_t kProceduralTextureSize = 512;

// Each generator returns kProceduralTextureSize^2 RGBA8 texels, row by row from the top, alpha 255.

// Warped grey-green stone; identical on every run.
std::vector<std::uint8_t> generateStoneTexture();
// Brushed metal streaked along x; identical on every run.
std::vector<std::uint8_t> generateMetalTexture();
// Four wooden planks with black seams. The plank parameters come from a Mersenne Twister seeded with
// `randomSeed`; the game passes a fresh random-device value, so the planks differ from run to run.
std::vector<std::uint8_t> generateWoodTexture(std::uint32_t randomSeed);

} // namespace vesk
