#pragma once

// The game's icon for the desktop's menus: a sword before a torch-lit dungeon doorway in the mire.

#include "Texture.hpp"

#include <filesystem>

// The icon at `size` x `size` pixels, drawn on a 256-unit square and sampled per pixel, so every size
// is drawn afresh rather than scaled down from the largest.
Image gameIcon(int size);

// Writes mirefell-N.png for each size the desktop's icon theme has a folder for into `folder`.
void writeIcons(const std::filesystem::path& folder);
