#pragma once

#include "Texture.hpp"

// Draws the dungeon map's sprites (backdrop, room tiles, doorway, player arrow, and the boss, treasure
// and healing icons) into the HUD sprite sheet at the rects that the game cuts them from. Throws when a
// rect is not fully transparent, so a moved title cannot end up under a map sprite unnoticed.
void drawMapIcons(Image& sheet);
