/*
 * Records which cells the player has stood in and which it has looked into, using the floor plan
 * to follow each visited room's doorways.
 */
#include "dungeon/MapMemory.hpp"

#include "dungeon/RoomShapes.hpp"

namespace mirefell {

void MapMemory::visit(GridCell cell, const RoomMap& rooms) {
    const auto room = rooms.find(cell);
    if (room == rooms.end()) {
        return;
    }
    mVisited.insert(cell);
    mSeen.insert(cell);
    for (const dungeon::Side side : dungeon::rotatedDoorways(room->second.type, room->second.rotation)) {
        const GridCell next = dungeon::stepCell(cell, side);
        // A doorway can face a cell that holds no room; such a cell stays out of mSeen.
        if (rooms.contains(next)) {
            mSeen.insert(next);
        }
    }
}

void MapMemory::clear() {
    mVisited.clear();
    mSeen.clear();
}

MapMemory rememberRoute(const RoomMap& rooms, std::span<const GridCell> route) {
    MapMemory memory;
    for (const GridCell cell : route) {
        memory.visit(cell, rooms);
    }
    return memory;
}

} // namespace mirefell
