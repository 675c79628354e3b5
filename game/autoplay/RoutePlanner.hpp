#pragma once

// Routes over the dungeon's floor plan: which rooms open into each other, and the shortest chain of
// doorways between two cells. Pure functions of the layout, so the bot's way through any dungeon can be
// checked without loading a single room.

#include "dungeon/DungeonLayout.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace mirefell {

namespace autoplay {

// A doorway crossing from one cell into its neighbour; the bot closes one it could not get through.
using CellStep = std::pair<GridCell, GridCell>;

// True when both rooms exist and each has a doorway on the side facing the other.
bool roomsConnected(const RoomMap& rooms, GridCell from, dungeon::Side direction);

// The cells from `from` to `to`, both included, through connected doorways only and never across a
// closed step; fewest rooms first. Empty when there is no such route.
std::vector<GridCell> planRoute(const RoomMap& rooms, GridCell from, GridCell to,
                                const std::set<CellStep>& closed = {});

// Centre of a cell's floor, and the middle of the doorway between two neighbouring cells.
glm::vec3 cellCentre(GridCell cell, float roomSize = dungeon::kRoomSize);
glm::vec3 doorwayPoint(GridCell from, GridCell to, float roomSize = dungeon::kRoomSize);

// The cell of the first room of this kind (the boss, treasure or healing room), if any.
std::optional<GridCell> findRoom(const RoomMap& rooms, RoomKind kind);

} // namespace autoplay

} // namespace mirefell
