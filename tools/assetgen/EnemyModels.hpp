#pragma once

#include "Mesh.hpp"

#include <filesystem>
#include <vector>

// The ghoul and the boss as rigid parts, one OBJ group per part of the game's enemy rig, each built
// around its joint. Writes enemy.obj and boss.obj (material "enemy" and "boss" of props.mtl) and their
// palette textures into the rooms' model folder.
void writeEnemyModels(const std::filesystem::path& rooms);

// What tells one enemy figure from another on the same rig: its material, the club's thickness, the
// horns and whether it wears a crown.
struct FigureStyle {
    const char* material; // of props.mtl: "enemy", "boss"
    float clubEnd;        // radius of the club's striking end
    float hornReach;      // sideways reach of the horn tips
    float hornRise;       // height of the horn tips
    float hornRoot;       // radius of the horns at the head
    bool crown;
};

// The figures assetgen writes: the ghoul, and the boss with its crown, larger horns and heavier club.
inline constexpr FigureStyle kGhoulFigure{.material = "enemy",
                                          .clubEnd = 0.085f,
                                          .hornReach = 0.27f,
                                          .hornRise = 2.13f,
                                          .hornRoot = 0.04f,
                                          .crown = false};
inline constexpr FigureStyle kBossFigure{.material = "boss",
                                         .clubEnd = 0.11f,
                                         .hornReach = 0.4f,
                                         .hornRise = 2.3f,
                                         .hornRoot = 0.06f,
                                         .crown = true};

// One figure's parts in the rig's order.
std::vector<Part> enemyRigParts(const FigureStyle& style);
