/*
 * Paints square RGBA images of stone, metal and wood by evaluating noise at each pixel. The
 * generators share one path: pixel coordinates, bent first by a warp for stone and wood, go
 * through fractal noise, the result is reduced to a number in a known range, and that number picks
 * the colour which store writes. Stone and metal use fixed seeds and give the same image each
 * time. Wood draws its planks from a random generator, so the caller's seed matters to wood alone,
 * and the order of its draws is part of the result.
 */
#include "scene/ProceduralTextures.hpp"

#include "scene/Noise.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace vesk {

namespace {

constexpr std::uint32_t kSize = kProceduralTextureSize;
// Rows per plank, the black joint row included. The centre offsets drawn in drawPlank, 20 to 108,
// stay inside this height.
constexpr std::uint32_t kPlankHeight = 128;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
// Bytes are truncated toward zero, never rounded.
std::uint8_t toByte(float unit) {
    // The clamp is required, since converting a float outside the byte's range is undefined. 0.5
    // gives 127.5 and is stored as 127.
    return static_cast<std::uint8_t>(clamp01(unit) * 255.0f);
}
std::uint8_t clampByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

void store(std::vector<std::uint8_t>& pixels, std::uint32_t x, std::uint32_t y, std::uint8_t r,
           std::uint8_t g, std::uint8_t b) {
    // Rows are stored one after another, four bytes per pixel. x and y must be below kSize;
    // nothing here checks them.
    const std::size_t offset = (static_cast<std::size_t>(y) * kSize + x) * 4;
    pixels[offset + 0] = r;
    pixels[offset + 1] = g;
    pixels[offset + 2] = b;
    pixels[offset + 3] = 255;
}

// One lattice cell spans 1 / 0.02 = 50 pixels and points move by about 20 pixels at most, which
// bends the pattern gently.
Noise warpNoise(std::int32_t seed) {
    Noise noise(seed);
    noise.setFrequency(0.02f);
    noise.setDomainWarpType(Noise::DomainWarpType::OpenSimplex2);
    noise.setDomainWarpAmp(20.0f);
    return noise;
}

Noise fractalNoise(std::int32_t seed, Noise::Type type, float frequency, int octaves) {
    Noise noise(seed);
    noise.setNoiseType(type);
    noise.setFrequency(frequency);
    noise.setFractalType(Noise::FractalType::FBm);
    noise.setFractalOctaves(octaves);
    return noise;
}

// Noise in [-1, 1] mapped to [0, 1].
float unit(float noise) {
    // The noise is only roughly within [-1, 1], so the mapped value can overshoot slightly and
    // needs the clamp.
    return clamp01((noise + 1.0f) * 0.5f);
}

// Two linear pieces that meet at `mid` when s = 0.5, so there is no visible step. s = 0.25 lies
// halfway between dark and mid. s has to be in [0, 1], as values outside would extrapolate.
glm::vec3 stoneRamp(float s) {
    constexpr glm::vec3 dark{0.40f, 0.42f, 0.39f};
    constexpr glm::vec3 mid{0.45f, 0.43f, 0.40f};
    constexpr glm::vec3 light{0.47f, 0.48f, 0.46f};
    if (s < 0.5f) {
        const float t = 2.0f * s;
        return (1.0f - t) * dark + t * mid;
    }
    const float t = 2.0f * (s - 0.5f);
    return (1.0f - t) * mid + t * light;
}

// The look of one plank. The centre of its rings is in pixels of the whole image, and the two
// scales weigh the squared x and y distances from it.
struct Plank {
    int centreX = 0;
    int centreY = 0;
    float ringFrequency = 0.0f;
    float noiseWeight = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float brightness = 0.0f;
};

// Each draw advances the shared generator, so adding, removing or reordering one changes the wood
// for a given seed. The standard leaves the distributions' algorithms open, so another standard
// library may give other planks.
Plank drawPlank(std::mt19937& random, std::uint32_t firstRow) {
    Plank plank;
    plank.centreX = std::uniform_int_distribution<int>(50, 462)(random);
    plank.centreY = static_cast<int>(firstRow) + std::uniform_int_distribution<int>(20, 108)(random);
    plank.ringFrequency = std::uniform_real_distribution<float>(0.25f, 0.5f)(random);
    plank.noiseWeight = std::uniform_real_distribution<float>(0.1f, 0.5f)(random);
    // scaleY is at least twice scaleX, which stretches the rings along x, the length of the plank.
    // Scales of 1 and 25 make them five times as long as high.
    plank.scaleX = std::uniform_real_distribution<float>(1.0f, 5.0f)(random);
    plank.scaleY = std::uniform_real_distribution<float>(10.0f, 30.0f)(random);
    plank.brightness = std::uniform_real_distribution<float>(0.8f, 1.0f)(random);
    return plank;
}

glm::vec3 woodColour(float j, float brightness) {
    constexpr glm::vec3 groove{0.388f, 0.318f, 0.208f};
    constexpr glm::vec3 early{0.502f, 0.392f, 0.235f};
    constexpr glm::vec3 late{0.569f, 0.463f, 0.298f};
    if (j < 0.05f) {
        return brightness * groove;
    }
    const float u = (j - 0.05f) / 0.95f;
    return brightness * ((1.0f - u) * early + u * late);
}

} // namespace

std::string_view proceduralTextureName(ProceduralTexture kind) {
    switch (kind) {
    case ProceduralTexture::Stone:
        return "stone";
    case ProceduralTexture::Wood:
        return "wood";
    case ProceduralTexture::Metal:
        return "metal";
    }
    return "stone";
}

// Searches the whole path, folders included, and is case-sensitive. The first kind in the list
// wins: "wood/stone.png" gives Stone.
std::optional<ProceduralTexture> proceduralTextureForPath(std::string_view path) {
    for (auto kind : {ProceduralTexture::Stone, ProceduralTexture::Wood, ProceduralTexture::Metal}) {
        if (path.find(proceduralTextureName(kind)) != std::string_view::npos) {
            return kind;
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> generateProceduralTexture(ProceduralTexture kind, std::uint32_t randomSeed) {
    switch (kind) {
    case ProceduralTexture::Wood:
        return generateWoodTexture(randomSeed);
    case ProceduralTexture::Metal:
        return generateMetalTexture();
    case ProceduralTexture::Stone:
        break;
    }
    return generateStoneTexture();
}

std::vector<std::uint8_t> generateStoneTexture() {
    const Noise warp = warpNoise(1105);
    const Noise coarse = fractalNoise(6094, Noise::Type::OpenSimplex2S, 0.015f, 5);
    const Noise fine = fractalNoise(981, Noise::Type::Perlin, 0.06f, 3);

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (std::uint32_t y = 0; y < kSize; ++y) {
        for (std::uint32_t x = 0; x < kSize; ++x) {
            float wx = static_cast<float>(x);
            float wy = static_cast<float>(y);
            // Changes wx and wy in place, so all the noise below is sampled at the bent position.
            warp.domainWarp(wx, wy);
            // The weights add up to 1, which keeps the sum in the noise's own range. Coarse 0.4
            // and fine -0.4 give 0.3 - 0.1 = 0.2, and so s = 0.6.
            const float s = clamp01(
                (0.75f * coarse.getNoise(0.3f * wx, 0.3f * wy) + 0.25f * fine.getNoise(wx, wy) + 1.0f) *
                0.5f);
            // Darkens by at most 20%. The factor 1.4 samples the fine noise elsewhere than s does,
            // so the shading does not simply follow the colour.
            const float shade = unit(fine.getNoise(1.4f * wx, 1.4f * wy)) * 0.2f + 0.8f;
            const glm::vec3 colour = stoneRamp(s) * shade;
            store(pixels, x, y, toByte(colour.r), toByte(colour.g), toByte(colour.b));
        }
    }
    return pixels;
}

std::vector<std::uint8_t> generateMetalTexture() {
    const Noise streak = fractalNoise(4691, Noise::Type::Perlin, 0.02f, 5);
    const Noise grain = fractalNoise(156, Noise::Type::Perlin, 0.06f, 3);

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (std::uint32_t y = 0; y < kSize; ++y) {
        for (std::uint32_t x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float a = unit(grain.getNoise(0.03f * fx, 0.03f * fy));
            // Compressing x stretches the streaks along it.
            const float b = unit(streak.getNoise(0.05f * fx, fy));
            // v lies between 120 and 160, and the factors below tint it slightly warm. With a = b
            // = 0.5, v is 140 and the stored bytes are 144, 140, 135.
            const float v = (0.2f * a + 0.8f * b) * 40.0f + 120.0f;
            store(pixels, x, y, clampByte(v * 1.03f), clampByte(v), clampByte(v * 0.97f));
        }
    }
    return pixels;
}

std::vector<std::uint8_t> generateWoodTexture(std::uint32_t randomSeed) {
    std::mt19937 random(randomSeed);
    Noise warp = warpNoise(1105);
    Noise grain = fractalNoise(6094, Noise::Type::Perlin, 0.015f, 5);
    Plank plank = drawPlank(random, 0);

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (std::uint32_t y = 0; y < kSize; ++y) {
        // The first row of each plank is a black joint, and it is also where the next plank's
        // values are drawn, before any of its pixels.
        if (y % kPlankHeight == 0) {
            for (std::uint32_t x = 0; x < kSize; ++x) {
                store(pixels, x, y, 0, 0, 0);
            }
            // Each plank gets its own rings and its own grain.
            plank = drawPlank(random, y);
            // Changes the seed alone; frequency, octaves and warp amplitude carry over from plank
            // to plank.
            grain.setSeed(std::uniform_int_distribution<int>(100, 10000)(random));
            warp.setSeed(std::uniform_int_distribution<int>(100, 10000)(random));
            continue;
        }
        for (std::uint32_t x = 0; x < kSize; ++x) {
            float wx = static_cast<float>(x);
            float wy = static_cast<float>(y);
            warp.domainWarp(wx, wy);
            const float dx = wx - static_cast<float>(plank.centreX);
            const float dy = wy - static_cast<float>(plank.centreY);
            // An elliptical distance from the ring centre, measured from the bent position, so the
            // rings come out wavy.
            const float d = std::sqrt(dx * dx * plank.scaleX + dy * dy * plank.scaleY);
            // The sine turns distance into repeating rings, 2 pi / ringFrequency apart: about 12.6
            // units of d at 0.5 and 25.1 at 0.25. The noise shifts the phase by roughly
            // noiseWeight at most.
            const float j = clamp01(
                std::sin(grain.getNoise(wx, wy) * plank.noiseWeight + d * plank.ringFrequency) * 0.5f + 0.5f);
            const glm::vec3 colour = woodColour(j, plank.brightness);
            store(pixels, x, y, toByte(colour.r), toByte(colour.g), toByte(colour.b));
        }
    }
    return pixels;
}

} // namespace vesk
