#pragma once

#include "rhi/GpuTimer.hpp"

#include <vector>

namespace mirefell::test {

// The passes as the game's renderer, HUD and overlay register them, in that order and colour.
inline std::vector<vesk::rhi::TimedPass> gamePasses() {
    return {{"shadow", {90, 90, 200}}, {"gbuffer", {60, 170, 90}},  {"ssao", {200, 170, 60}},
            {"blur", {150, 120, 40}},  {"lighting", {210, 80, 60}}, {"hud", {170, 90, 190}},
            {"imgui", {90, 190, 200}}};
}

inline constexpr std::size_t kGBufferPass = 1;
inline constexpr std::size_t kLightingPass = 4;

} // namespace mirefell::test
