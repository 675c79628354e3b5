#include "actors/TorchFlicker.hpp"

#include "scene/Noise.hpp"

#include <algorithm>

namespace mirefell {

namespace {

// Gradient noise along time, one row of the lattice per quantity so they waver independently. The
// kernel is near 0 at every lattice point; the half-cell shift keeps a row from resting there each
// tenth of a second.
float wave(float time, float row) {
    return std::clamp(vesk::noise::perlin(7, time * kFlickerRate + 0.5f, row + 0.5f) * 1.4f, -1.0f, 1.0f);
}

} // namespace

FlameState torchFlame(float time) {
    // A second, faster octave roughens the flame a little without making it jump.
    const float flicker = 0.75f * wave(time, 0.0f) + 0.25f * wave(time * 2.3f, 4.0f);
    return {.intensity = 1.0f + kFlickerStrength * flicker,
            .offset = kFlickerDrift * glm::vec3{wave(time, 1.0f), 0.6f * wave(time, 2.0f), wave(time, 3.0f)}};
}

} // namespace mirefell
