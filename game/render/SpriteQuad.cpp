/*
 * Turns a sprite's cell position, size and screen anchor into two textured triangles. It first
 * corrects the size for the window's shape, then places the rectangle, and last cuts the matching
 * part out of the sheet.
 */
#include "render/SpriteQuad.hpp"

#include <algorithm>

namespace mirefell {

namespace {
constexpr float kCellUv = 0.2f;

float signOf(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}
} // namespace

std::array<UiVertex, 6> makeSpriteQuad(const SpriteQuadInfo& info) {
    float w = static_cast<float>(info.widthInCells) * info.cellSize * info.fill;
    float h = static_cast<float>(info.heightInCells) * info.cellSize;
    glm::vec2 off = info.offset;
    // Keep sprites square on screen: shrink along the longer screen axis.
    if (info.aspect > 1.0f) {
        // Both axes span 2 units, so on a wide window one unit of x covers more pixels. At 1280 x
        // 720 a width of 1.25 becomes about 0.70.
        w /= info.aspect;
        off.x /= info.aspect;
    } else {
        h *= info.aspect;
        off.y *= info.aspect;
    }

    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    if (info.anchor == glm::vec2(0.0f)) {
        x0 = -w / 2.0f;
        y0 = off.y - h / 2.0f;
        x1 = x0 + w;
        y1 = y0 + h;
    } else {
        // Signs point from the screen's middle to the anchor, so offset and size are taken
        // inwards. Both components must be non-zero here, since a zero sign gives a quad without
        // area.
        const glm::vec2 s(signOf(info.anchor.x), signOf(info.anchor.y));
        x0 = info.anchor.x - s.x * off.x - s.x * w;
        y0 = info.anchor.y - s.y * off.y - s.y * h;
        x1 = x0 + s.x * w;
        y1 = y0 + s.y * h;
    }
    // Left and bottom anchors run in opposite directions, so the edges are sorted to keep the
    // texture upright and the winding the same.
    const float xMin = std::min(x0, x1);
    const float xMax = std::max(x0, x1);
    const float yMin = std::min(y0, y1);
    const float yMax = std::max(y0, y1);

    const float uLeft = static_cast<float>(info.column) * kCellUv;
    const float vTop = static_cast<float>(info.row) * kCellUv;
    const float uRight = uLeft + static_cast<float>(info.widthInCells) * kCellUv * info.fill;
    const float vBottom = vTop + static_cast<float>(info.heightInCells) * kCellUv;

    return {{{{xMin, yMax}, {uLeft, vBottom}},
             {{xMax, yMax}, {uRight, vBottom}},
             {{xMax, yMin}, {uRight, vTop}},
             {{xMax, yMin}, {uRight, vTop}},
             {{xMin, yMin}, {uLeft, vTop}},
             {{xMin, yMax}, {uLeft, vBottom}}}};
}

} // namespace mirefell
