/*
 * Turns sprites placed in window pixels into textured triangles: a unit square is scaled, turned
 * and moved to the sprite's centre, then mapped to device coordinates, while the unturned corner
 * picks the matching point of the sheet rectangle.
 */
#include "render/MapMesh.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace mirefell {

std::vector<UiVertex> mapVertices(std::span<const MapSprite> sprites, glm::vec2 window) {
    std::vector<UiVertex> vertices;
    // The negated test also refuses a NaN size, along with zero and negative ones, before the
    // division by window.
    if (!(window.x > 0.0f && window.y > 0.0f)) {
        return vertices;
    }
    vertices.reserve(sprites.size() * 6);
    const float texel = 1.0f / static_cast<float>(kSpriteSheetSize);
    // Corner order of makeSpriteQuad: bottom-left, bottom-right, top-right, top-right, top-left, bottom-left.
    constexpr std::array<glm::vec2, 6> kCorners = {
        {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}}};
    for (const MapSprite& sprite : sprites) {
        const SheetRect& rect = mapSpriteRect(sprite.kind);
        const glm::vec2 uvMin = glm::vec2(rect.x, rect.y) * texel;
        const glm::vec2 uvSize = glm::vec2(rect.width, rect.height) * texel;
        const float angle = sprite.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (const glm::vec2 corner : kCorners) {
            const glm::vec2 local = corner * sprite.size;
            // With y pointing down, this turn is clockwise on the screen.
            const glm::vec2 pixel =
                sprite.centre + glm::vec2(local.x * c - local.y * s, local.x * s + local.y * c);
            // In a window 800 wide, pixel x 600 gives 600 / 800 * 2 - 1 = 0.5. The corner (0.5,
            // -0.5) plus 0.5 is (1, 0), so it samples uvMin moved by the full width.
            vertices.push_back({pixel / window * 2.0f - 1.0f, uvMin + (corner + 0.5f) * uvSize});
        }
    }
    return vertices;
}

} // namespace mirefell
