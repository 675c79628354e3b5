#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// The flame at one moment: its light's strength as a share of the steady light, and how far the flame
// (and with it the light and its shadows) has drifted from where the torch holds it.
struct FlameState {
    float intensity = 1.0f;
    glm::vec3 offset{0.0f};
};

// A flame does not blink: it wavers smoothly, about ten times a second, by about a tenth of its light
// and a few centimetres.
inline constexpr float kFlickerRate = 10.0f;    // noise cells a second
inline constexpr float kFlickerStrength = 0.1f; // largest share of the intensity gained or lost
inline constexpr float kFlickerDrift = 0.03f;   // largest drift along each axis, in units (metres)

// The flame `time` seconds into its life: a pure function of the time, continuous in it.
FlameState torchFlame(float time);

} // namespace mirefell
