#pragma once

#include "map/MapLayout.hpp"
#include "render/SpriteQuad.hpp"

#include <span>
#include <vector>

namespace mirefell {

// The map's sprites as HUD vertices: six per sprite (two counter-clockwise triangles, as makeSpriteQuad
// builds them, turned about the sprite's centre), in normalised device coordinates of a window of
// `window` pixels, cut from the sprite sheet through the rects of MapSprites.hpp.
std::vector<UiVertex> mapVertices(std::span<const MapSprite> sprites, glm::vec2 window);

} // namespace mirefell
