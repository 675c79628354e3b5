/*
 * Holds the RGBA8 image type and the generators that fill it. Each generator walks the pixels,
 * computes a colour from the position, mostly with noise or hashes, and stores it opaque through
 * Image::set. Nothing random is kept between calls: tileNoise and hash01 depend only on their
 * arguments, so equal arguments give equal images. Generators add small offsets to the seed to get
 * unrelated noise layers.
 */
#include "Texture.hpp"

#include <stb_image_write.h>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Clamps t, so callers may pass weights beyond 1, as skyTexture does in its corners.
glm::vec3 mix3(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Unsigned arithmetic wraps by definition, so large products are fine here. The low 24 bits
// divided by 2^24 give a value in [0, 1).
float hash01(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

} // namespace

void Image::set(int x, int y, glm::vec4 c) {
    // Generators can overshoot 1, as tint * shade may; without the clamp, 1.2 would become 306 and
    // wrap to 50 in a byte. Coordinates are not checked here or in get, so they must lie inside
    // the image.
    c = glm::clamp(c, 0.0f, 1.0f);
    uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
    }
}

glm::vec4 Image::get(int x, int y) const {
    const uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::save(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Sums octaves of doubled frequency and halved amplitude, then divides by the total amplitude:
// 1.75 for three octaves. stb_perlin wraps only at powers of two up to 256, so the loop stops
// there; 128 cells allow two octaves at most. At least one octave must run, or the result is 0 /
// 0.
float tileNoise(glm::vec2 uv, int cells, int octaves, int seed) {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves && cells <= 256; ++o) {
        sum += amplitude *
               stb_perlin_noise3_seed(uv.x * static_cast<float>(cells), uv.y * static_cast<float>(cells),
                                      static_cast<float>(seed % 97) * 0.37f, cells, cells, 0, seed);
        norm += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    return sum / norm;
}

Image stoneTexture(int size, int seed, glm::vec3 tint, bool blocks) {
    Image image(size, size);
    const int rows = 4, columns = 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            const float coarse = tileNoise(uv, 4, 4, seed);
            const float fine = tileNoise(uv, 32, 3, seed + 1);
            float shade = 0.75f + 0.18f * coarse + 0.1f * fine;
            if (blocks) {
                const float row = uv.y * rows;
                const int rowIndex = static_cast<int>(row);
                // Odd rows shift by half a block, so column runs up to 2.5 there. The modulo below
                // turns index 2 back into 0, giving both halves of the block cut by the image's
                // edge the same tone.
                const float column = uv.x * columns + (rowIndex % 2 ? 0.5f : 0.0f);
                const int columnIndex = static_cast<int>(column);
                const float ey = std::min(row - std::floor(row), std::ceil(row) - row) / rows;
                const float ex = std::min(column - std::floor(column), std::ceil(column) - column) / columns;
                // Distances are fractions of the image. Halving ex makes upright joints twice as
                // wide as level ones: at 1024 pixels the dark band reaches about 16 pixels to each
                // side instead of 8.
                const float edge = std::min(ex * 0.5f, ey);
                shade *= 0.85f + 0.3f * hash01(columnIndex % columns, rowIndex, seed);
                if (edge < 0.008f) {
                    shade *= 0.45f; // mortar joint
                } else if (edge < 0.016f) {
                    shade *= 0.8f;
                }
            }
            image.set(x, y, glm::vec4(tint * shade, 1.0f));
        }
    }
    return image;
}

Image woodTexture(int size, int seed, glm::vec3 tint) {
    Image image(size, size);
    const int planks = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            const int plank = static_cast<int>(uv.y * planks);
            // The plank number goes into the seed so that the grain does not run on across a seam.
            const float warp = tileNoise(uv, 4, 3, seed + plank);
            // Fourteen grain lines per plank, which the warp shifts by up to about three line
            // spacings.
            const float grain = std::sin((uv.y * planks * 14.0f + warp * 3.0f) * 6.2831853f) * 0.5f + 0.5f;
            float shade = 0.7f + 0.2f * grain + 0.1f * tileNoise(uv, 64, 2, seed + 7);
            shade *= 0.85f + 0.3f * hash01(plank, 0, seed);
            // Distance to the nearest plank edge, in plank heights. It is 0 at the top of the
            // image and nears 0 at the bottom, so the seam there is drawn half on each side.
            const float seam = std::abs(uv.y * planks - std::round(uv.y * planks));
            if (seam < 0.03f) {
                shade *= 0.4f;
            }
            image.set(x, y, glm::vec4(tint * shade, 1.0f));
        }
    }
    return image;
}

Image metalTexture(int size, int seed, glm::vec3 tint) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            // Scaling x by 0.125 crosses only 8 of the 64 cells, which stretches the noise
            // eightfold into streaks along x.
            const float streak = tileNoise(glm::vec2(uv.x * 0.125f, uv.y), 64, 2, seed);
            const float shade = 0.8f + 0.12f * streak + 0.05f * tileNoise(uv, 16, 3, seed + 3);
            image.set(x, y, glm::vec4(tint * shade, 1.0f));
        }
    }
    return image;
}

Image grassTexture(int size, int seed, glm::vec3 tint) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            const float patches = tileNoise(uv, 4, 3, seed);
            // Stretched fourfold along y to look like blades. grassNormalMap uses this same call
            // in its height, so both need the same seed, and this line must match there, for
            // relief and colour to agree.
            const float blades = tileNoise(glm::vec2(uv.x, uv.y * 0.25f), 128, 2, seed + 1);
            // The absolute value is near 0 where the noise changes sign, so the test below darkens
            // thin winding lines.
            const float veins = std::abs(tileNoise(uv, 16, 2, seed + 2));
            glm::vec3 colour = tint * (0.8f + 0.3f * patches);
            colour = mix3(colour, glm::vec3(0.55f, 0.62f, 0.2f), 0.35f * (patches * 0.5f + 0.5f));
            colour *= 0.8f + 0.35f * blades;
            colour *= veins < 0.03f ? 0.7f : 1.0f;
            image.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    return image;
}

Image grassNormalMap(int size, int seed) {
    // All heights are computed first because each normal needs its four neighbours.
    std::vector<float> height(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            height[static_cast<size_t>(y * size + x)] =
                tileNoise(glm::vec2(uv.x, uv.y * 0.25f), 128, 2, seed + 1) +
                0.5f * tileNoise(uv, 16, 3, seed + 2);
        }
    }
    Image image(size, size);
    // Adding size before the modulo keeps the index valid at the borders: x = -1 reads column size
    // - 1.
    auto h = [&](int x, int y) {
        return height[static_cast<size_t>(((y + size) % size) * size + (x + size) % size)];
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The difference is per two pixels and is not scaled by size, so a larger image of the
            // same noise comes out flatter.
            const float dx = (h(x + 1, y) - h(x - 1, y)) * 2.0f;
            const float dy = (h(x, y + 1) - h(x, y - 1)) * 2.0f;
            // DirectX convention: green grows towards the bottom of the image.
            const glm::vec3 n = glm::normalize(glm::vec3(-dx, dy, 1.0f));
            // Maps -1..1 to 0..1 for storage; a flat spot (0, 0, 1) becomes the bytes 128, 128,
            // 255.
            image.set(x, y, glm::vec4(n * 0.5f + 0.5f, 1.0f));
        }
    }
    return image;
}

Image waterTexture(int size, int seed) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            const float ripple = tileNoise(uv, 8, 4, seed);
            // Peaks at 1 where the noise crosses 0. The eighth power below narrows this to bright
            // lines: noise 0 adds 0.3, while noise 0.2 adds only 0.3 * 0.8^8, about 0.05.
            const float caustic = 1.0f - std::abs(tileNoise(uv, 16, 2, seed + 5));
            glm::vec3 colour =
                mix3(glm::vec3(0.1f, 0.55f, 0.6f), glm::vec3(0.45f, 0.95f, 0.9f), ripple * 0.5f + 0.5f);
            colour += glm::vec3(0.3f) * std::pow(caustic, 8.0f);
            image.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    return image;
}

Image leatherTexture(int size, int seed, glm::vec3 tint) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            // Diagonal wraps of a leather strap around the grip.
            const float wrap = std::fmod(uv.x + uv.y * 4.0f, 0.25f) / 0.25f;
            // wrap climbs from 0 to 1 across each band, so the sine is brightest mid-band. There
            // are 4 bands across and 16 down, whole numbers, so the bands meet at opposite edges.
            float shade = 0.7f + 0.3f * std::sin(wrap * 3.14159f) + 0.1f * tileNoise(uv, 32, 3, seed);
            if (wrap < 0.06f) {
                shade *= 0.5f;
            }
            image.set(x, y, glm::vec4(tint * shade, 1.0f));
        }
    }
    return image;
}

Image skyTexture(int size, int seed) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            // 0 in the centre, 1 at the middle of each side and about 1.41 in the corners.
            const float r = glm::length(uv - glm::vec2(0.5f)) * 2.0f;
            glm::vec3 colour = mix3(glm::vec3(0.35f, 0.6f, 0.95f), glm::vec3(0.7f, 0.82f, 0.95f), r);
            // Noise below -0.1 leaves clear sky, and from 0.3 upwards the cloud is at full
            // strength.
            const float cloud = std::clamp((tileNoise(uv, 4, 5, seed) + 0.1f) * 2.5f, 0.0f, 1.0f);
            colour = mix3(colour, glm::vec3(1.0f), cloud * 0.85f);
            image.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    return image;
}

Image flameTexture(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by size - 1 lets the last row reach exactly 1; size must therefore be at
            // least 2.
            const float v = static_cast<float>(y) / static_cast<float>(size - 1);
            const glm::vec3 colour = mix3(glm::vec3(1.0f, 0.95f, 0.6f), glm::vec3(1.0f, 0.45f, 0.05f), v);
            image.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    return image;
}

Image gemTexture(int size, glm::vec3 tint) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv(static_cast<float>(x) / static_cast<float>(size),
                               static_cast<float>(y) / static_cast<float>(size));
            // A highlight around (0.3, 0.3) that ends a third of the image away; at half that
            // distance it is 0.5^2 = 0.25. The maximum keeps negative values from being squared
            // into a second glow further out.
            const float sparkle =
                std::pow(std::max(0.0f, 1.0f - glm::length(uv - glm::vec2(0.3f)) * 3.0f), 2.0f);
            image.set(x, y, glm::vec4(glm::min(tint * 0.8f + glm::vec3(sparkle), glm::vec3(1.0f)), 1.0f));
        }
    }
    return image;
}

Image paletteTexture(int size, const std::vector<glm::vec3>& colours, int perRow, int seed) {
    Image image(size, size);
    // size should be a multiple of perRow. With size 100 and perRow 8 a swatch is 12 pixels, and
    // columns 96 to 99 would take the next row's first colour. A size below perRow would divide by
    // zero.
    const int swatch = size / perRow;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t index = static_cast<size_t>((y / swatch) * perRow + x / swatch);
            // Swatches without a colour come out magenta, so a wrong index is easy to spot.
            const glm::vec3 base = index < colours.size() ? colours[index] : glm::vec3(1.0f, 0.0f, 1.0f);
            const float grain = 0.9f + 0.2f * hash01(x, y, seed);
            image.set(x, y, glm::vec4(base * grain, 1.0f));
        }
    }
    return image;
}

// Uses the same layout as paletteTexture, so perRow must match: index 5 with perRow 4 is column 1,
// row 1, giving (0.375, 0.375). Aiming at the centre keeps texture filtering away from
// neighbouring swatches.
glm::vec2 paletteUv(int index, int perRow) {
    const float cell = 1.0f / static_cast<float>(perRow);
    return {(static_cast<float>(index % perRow) + 0.5f) * cell,
            (static_cast<float>(index / perRow) + 0.5f) * cell};
}
