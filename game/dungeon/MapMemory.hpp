#pragma once

#include "dungeon/Room.hpp"

#include <set>
#include <span>

namespace mirefell {

// What the player knows of the dungeon's floor plan: the cells it has stood in, and the cells it has
// looked into through a doorway of one of them. Pure data, fed with the player's cell as it changes;
// the map draws from it.
class MapMemory {
public:
    // The player stands in `cell`: it becomes visited, and the rooms behind its doorways come in sight.
    // A cell outside the layout (the player fell off it) changes nothing.
    void visit(GridCell cell, const RoomMap& rooms);
    void clear();

    bool isVisited(GridCell cell) const { return mVisited.contains(cell); }
    bool isSeen(GridCell cell) const { return mSeen.contains(cell); }
    const std::set<GridCell>& getVisited() const { return mVisited; }
    // Visited cells and those in sight through their doorways.
    const std::set<GridCell>& getSeen() const { return mSeen; }

private:
    std::set<GridCell> mVisited;
    std::set<GridCell> mSeen;
};

// The memory after the player walked `route` (its cells in order) through `rooms`.
MapMemory rememberRoute(const RoomMap& rooms, std::span<const GridCell> route);

} // namespace mirefell
