#pragma once

#include "Mesh.hpp"

#include <filesystem>

// Enemy and boss, column, crate, chest, both swords, torch and sky plane with their materials and textures.
void writeProps(const std::filesystem::path& assets);

// The enemy figure (about 2.1 tall, feet on y = 0, facing -Z) as one palette-coloured part: the statues
// of the rooms.
Part enemyFigure();
