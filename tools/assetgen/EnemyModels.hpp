#pragma once

#include "Mesh.hpp"

#include <filesystem>
#include <vector>

// The ghoul and the boss as rigid parts, one OBJ group per part of the game's enemy rig, each built
// around its joint. Writes enemy.obj and boss.obj (material "enemy" and "boss" of props.mtl) and their
// palette textures into the rooms' model folder.
void writeEnemyModels(const std::filesystem::path& rooms);

// One figure's parts in the rig's order: the ghoul, or the boss with its crown and larger horns.
std::vector<Part> enemyRigParts(bool boss);
