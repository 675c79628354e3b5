#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

namespace mirefell {

// One HUD vertex: position in normalised device coordinates (y down), texture coordinate in the sheet.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
};
static_assert(sizeof(UiVertex) == 16);
static_assert(offsetof(UiVertex, uv) == 8);

struct SpriteQuadInfo {
    glm::vec2 anchor; // screen corner (+-1, +-1), or (0, 0) for centred
    glm::vec2 offset; // distance from the anchored edges (only y is used when centred)
    float cellSize;   // height of one sheet cell on screen
    float aspect;     // swapchain width / height
    int column;       // first sheet cell (the sheet is 5 x 5 cells)
    int row;
    int widthInCells;
    int heightInCells;
    float fill; // fraction of the sprite's width shown, cropped from the right
};

// Two triangles (counter-clockwise on screen) for one sprite cut from the 5 x 5 sprite sheet.
std::array<UiVertex, 6> makeSpriteQuad(const SpriteQuadInfo& info);

} // namespace mirefell
