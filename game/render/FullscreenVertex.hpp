#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

namespace mirefell {

// The vertex of the renderer's full-screen passes (SSAO, blur, lighting): a clip-space position and
// the texture coordinate of the G-buffer texel under it. It has the HUD vertex's shape by design (the
// pipeline builder's 2D layout), but is its own type, so the HUD can change without moving the passes.
struct FullscreenVertex {
    glm::vec2 position;
    glm::vec2 uv;
};
static_assert(sizeof(FullscreenVertex) == 16);
static_assert(offsetof(FullscreenVertex, uv) == 8);

// Two triangles over the whole screen; uv (0, 0) is the top-left corner.
inline constexpr std::array<FullscreenVertex, 6> kFullscreenQuad{{
    {{-1.0f, -1.0f}, {0.0f, 0.0f}},
    {{1.0f, -1.0f}, {1.0f, 0.0f}},
    {{1.0f, 1.0f}, {1.0f, 1.0f}},
    {{1.0f, 1.0f}, {1.0f, 1.0f}},
    {{-1.0f, 1.0f}, {0.0f, 1.0f}},
    {{-1.0f, -1.0f}, {0.0f, 0.0f}},
}};

} // namespace mirefell
