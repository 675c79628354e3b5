#pragma once

#include <random>

namespace vesk {

// One uniform value in [0, 1) from one 32-bit output of the engine: its top 24 bits, which a float
// holds exactly. Unlike std::uniform_real_distribution this gives the same values on every standard
// library, so seeded tables (the SSAO kernel, debug colours) are the same bytes everywhere.
inline float uniformDraw(std::mt19937& engine) {
    return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
}

} // namespace vesk
