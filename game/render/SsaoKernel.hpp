#pragma once

#include "scene/UniformDraw.hpp"

#include <glm/glm.hpp>

#include <array>
#include <random>

namespace mirefell {

// The SSAO sample kernel and rotation noise, drawn from one Mersenne Twister in a fixed order so
// every run produces the same bytes.
struct SsaoKernel {
    std::array<glm::vec4, 64> samples; // hemisphere around +Z, w = 0, denser near the centre
    std::array<glm::vec4, 16> noise;   // 4 x 4 rotation vectors (x, y, 0, 0), row-major
};

// Kernel first (three draws per sample), then the noise (two draws per texel), from the given engine.
SsaoKernel makeSsaoKernel(std::mt19937& engine);

// The kernel and noise the renderer uses: a default-seeded (5489) engine.
SsaoKernel makeSsaoKernel();

} // namespace mirefell
