#pragma once

// RGBA8 images, tileable noise and the texture generators.

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // RGBA8, rows top to bottom

    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h * 4), 0) {}
    void set(int x, int y, glm::vec4 colour);
    glm::vec4 get(int x, int y) const;
    void save(const std::filesystem::path& path) const;
};

// Tileable fractal noise in [-1, 1] over the unit square: `cells` lattice cells across (a power of two).
float tileNoise(glm::vec2 uv, int cells, int octaves, int seed);

Image stoneTexture(int size, int seed, glm::vec3 tint, bool blocks);
Image woodTexture(int size, int seed, glm::vec3 tint);
Image metalTexture(int size, int seed, glm::vec3 tint);
Image grassTexture(int size, int seed, glm::vec3 tint);
Image grassNormalMap(int size, int seed);
Image waterTexture(int size, int seed);
Image leatherTexture(int size, int seed, glm::vec3 tint);
Image skyTexture(int size, int seed);
Image flameTexture(int size);
Image gemTexture(int size, glm::vec3 tint);
// Square swatches of flat colours with a little grain; swatch i sits at column i % n, row i / n.
Image paletteTexture(int size, const std::vector<glm::vec3>& colours, int perRow, int seed);
// Texture coordinate of the centre of swatch i on such a palette.
glm::vec2 paletteUv(int index, int perRow);
