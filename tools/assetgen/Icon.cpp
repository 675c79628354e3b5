#include "Icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Signed distance to a rounded rectangle given by its centre, half size and corner radius.
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Signed distance to a doorway: a rectangle with a half circle on top.
float doorway(glm::vec2 p, float left, float right, float springLine, float bottom) {
    const float halfWidth = (right - left) * 0.5f;
    const glm::vec2 centre((left + right) * 0.5f, springLine);
    const float arch = glm::length(p - centre) - halfWidth;
    const float sides =
        std::max(std::abs(p.x - centre.x) - halfWidth, std::max(springLine - p.y, p.y - bottom));
    return p.y < springLine ? arch : sides;
}

glm::vec4 over(glm::vec4 below, glm::vec3 colour, float coverage) {
    return glm::vec4(glm::mix(glm::vec3(below), colour, coverage), std::max(below.a, coverage));
}

// Coverage of a shape from its signed distance, a unit wide edge for the sample grid to smooth.
float inside(float distance) {
    return distance < 0.0f ? 1.0f : 0.0f;
}

// The icon's colour at one point of the 256-unit square (y down), alpha outside the tile is 0.
glm::vec4 iconPoint(glm::vec2 p) {
    glm::vec4 c(0.0f);
    // The tile: a night over the mire, green-black.
    const float tile = roundedBox(p, glm::vec2(128.0f), glm::vec2(120.0f), 36.0f);
    c = over(c, glm::mix(glm::vec3(0.11f, 0.17f, 0.14f), glm::vec3(0.03f, 0.05f, 0.04f), p.y / 256.0f),
             inside(tile));
    // The doorway's stones, then its light: warm at the floor, dark under the arch.
    const float stones = doorway(p, 52.0f, 204.0f, 118.0f, 214.0f);
    c = over(c, glm::vec3(0.42f, 0.43f, 0.40f), inside(stones) * inside(tile));
    const float joint =
        std::abs(std::fmod(std::atan2(p.y - 118.0f, p.x - 128.0f) + 6.2832f, 0.5236f) - 0.2618f);
    if (p.y < 118.0f && joint < 0.02f) {
        c = over(c, glm::vec3(0.22f, 0.23f, 0.21f), inside(stones));
    }
    const float opening = doorway(p, 74.0f, 182.0f, 124.0f, 214.0f);
    const float glow = std::clamp((p.y - 70.0f) / 150.0f, 0.0f, 1.0f);
    c = over(c, glm::mix(glm::vec3(0.16f, 0.07f, 0.03f), glm::vec3(0.98f, 0.62f, 0.22f), glow * glow),
             inside(opening));
    // Mist over the floor of the mire.
    const float mist = std::clamp((p.y - 196.0f) / 24.0f, 0.0f, 1.0f) * inside(tile);
    c = over(c, glm::vec3(0.30f, 0.44f, 0.34f), mist * 0.7f);
    // The sword, point up: blade, guard, grip, pommel.
    const float blade = std::max(std::abs(p.x - 128.0f) - (9.0f - std::max(0.0f, 70.0f - p.y) * 0.25f),
                                 std::max(34.0f - p.y, p.y - 172.0f));
    c = over(c, p.x < 128.0f ? glm::vec3(0.93f, 0.95f, 0.96f) : glm::vec3(0.66f, 0.70f, 0.74f),
             inside(blade));
    c = over(c, glm::vec3(0.72f, 0.55f, 0.22f),
             inside(roundedBox(p, glm::vec2(128.0f, 177.0f), glm::vec2(34.0f, 6.0f), 5.0f)));
    c = over(c, glm::vec3(0.30f, 0.18f, 0.10f),
             inside(roundedBox(p, glm::vec2(128.0f, 199.0f), glm::vec2(6.0f, 17.0f), 3.0f)));
    c = over(c, glm::vec3(0.72f, 0.55f, 0.22f), inside(glm::length(p - glm::vec2(128.0f, 220.0f)) - 9.0f));
    return c;
}

} // namespace

Image gameIcon(int size) {
    Image image(size, size);
    // Small icons get more samples per pixel, so every size has about the same smooth edges.
    const int samples = std::max(4, 1024 / size);
    const float unit = 256.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const glm::vec2 point(
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / samples) * unit,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / samples) * unit);
                    const glm::vec4 colour = iconPoint(point);
                    // Premultiplied, so the tile's edge does not darken towards the transparent outside.
                    sum += glm::vec4(glm::vec3(colour) * colour.a, colour.a);
                }
            }
            sum /= static_cast<float>(samples * samples);
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            image.set(x, y, glm::vec4(colour, sum.a));
        }
    }
    return image;
}

void writeIcons(const std::filesystem::path& folder) {
    for (const int size : std::array{16, 24, 32, 48, 64, 128, 256}) {
        gameIcon(size).save(folder / ("mirefell-" + std::to_string(size) + ".png"));
    }
}
