#pragma once

// The shape tables of the layout generator: where a room of each shape has its doorways, which shapes and
// yaws fit a cell, where a shaped room opens new cells, and what the dead ends become. Pure functions of
// their arguments.

#include "dungeon/Room.hpp"

#include <array>
#include <cstddef>
#include <set>
#include <vector>

namespace mirefell {

namespace dungeon {

// Indexed by side: whether the neighbour on that side is still unclaimed.
using FreeNeighbours = std::array<bool, 4>;
// Indexed I, L, T, X.
using ShapeFlags = std::array<bool, 4>;

// Sides with a doorway when the model stands at rotation 0.
std::vector<Side> doorwaysAtRotationZero(RoomType type);
// The side a turn by `rotation` carries `side` to.
Side rotateSide(Side side, Rotation rotation);
// Doorway sides of a room of this shape after its rotation.
std::vector<Side> rotatedDoorways(RoomType type, Rotation rotation);

// Whether a placed room has a doorway on `side`; a room still pending has none yet.
bool hasDoorway(const Room& room, Side side);
// The cells a walk through doorways reaches from `start` (included): every room of a sound layout from
// the spawn. A doorway that leads to no room is not followed.
std::set<GridCell> reachableCells(const RoomMap& rooms, GridCell start);

// Which of I, L, T, X may grow into a cell with these free neighbours, entered from `entryDirection`.
ShapeFlags allowedShapes(const FreeNeighbours& free, Side entryDirection);
// Rotations that put a doorway on the entry side and every other doorway on a free side, in draw order.
std::vector<Rotation> candidateRotations(RoomType type, const FreeNeighbours& free, Side entryDirection);
// Directions in which a shaped room opens new cells, in the order they join the queue.
std::vector<Side> exitDirections(RoomType type, Rotation rotation, Side entryDirection);
// Yaw that turns a single-doorway room's doorway (side +X) towards its parent.
Rotation deadEndRotation(Side entryDirection);

// What each of `deadEndCount` dead ends becomes, in list order (the far ends of the dungeon come last):
// the boss, treasure and healing rooms, the rest plain.
std::vector<RoomKind> assignDeadEnds(std::size_t deadEndCount);

} // namespace dungeon

} // namespace mirefell
