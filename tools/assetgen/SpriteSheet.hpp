#pragma once

#include "Texture.hpp"

#include <filesystem>

// The UI sprite sheet: a 5 x 5 grid of 256-pixel cells whose rows are, top to bottom, the health bar frame,
// the health bar fill, "GAME OVER", "VICTORY" and the subtitle; the dungeon map's sprites fill the free ends
// of the "VICTORY" row. Transparent everywhere else.
Image spriteSheet(const std::filesystem::path& titleFont);
