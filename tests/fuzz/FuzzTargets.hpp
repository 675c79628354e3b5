#pragma once

// The fuzz targets' entry functions. Each takes one input as the fuzzer made it, runs the game's own
// code on it and checks what that code promises; a broken promise throws BrokenPromise. The fuzz
// executables (tests/fuzz/FuzzMain.cpp) and the unit suite's replay of the stored inputs call the same
// functions.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace fuzz {

using Input = std::span<const std::uint8_t>;

// config.txt text.
void config(Input data);
// OBJ text, then (after the first zero byte, if any) the text of its material library.
void obj(Input data);
// The bytes of a ".spv" shader cache file.
void shaderCache(Input data);
// The bytes of a texture file.
void png(Input data);
// A generator seed (4 bytes, little-endian), then the model count of each catalogue folder (1 byte each).
void layout(Input data);

struct Target {
    std::string_view name; // as ./dev fuzz and the folders under tests/fuzz/ spell it
    void (*run)(Input);
};

inline constexpr std::array<Target, 5> kTargets = {{
    {"config", &config},
    {"obj", &obj},
    {"shader_cache", &shaderCache},
    {"png", &png},
    {"layout", &layout},
}};

// What the code under test promised and did not hold.
struct BrokenPromise : std::logic_error {
    using std::logic_error::logic_error;
};

inline void require(bool held, const char* promise) {
    if (!held) {
        throw BrokenPromise(promise);
    }
}

} // namespace fuzz
