#pragma once

// One cell of the dungeon's floor plan: the room's shape, kind, model and yaw from the layout, and the
// objects of the room (and so its colliders) while it is loaded.

#include "dungeon/RoomGrid.hpp"
#include "dungeon/RoomKind.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vesk {
class GameObject;
}

namespace mirefell {

// Shapes of a room. The log prints the number, so the values are fixed.
enum class RoomType : std::int32_t {
    I = 0,
    L = 1,
    T = 2,
    X = 3,
    DeadEnd = 4, // plain dead ends and the spawn, boss, treasure and healing rooms
    Pending = 5, // claimed and queued, not yet given a shape
};

struct Room {
    RoomType type = RoomType::Pending;
    RoomKind kind = RoomKind::Plain;
    std::string modelPath; // empty while Pending
    std::int32_t x = 0;
    std::int32_t y = 0;
    dungeon::Side entryDirection = dungeon::Side::PlusX; // towards the cell it was reached from
    dungeon::Rotation rotation = dungeon::Rotation::Deg0;
    bool loaded = false;
    bool populated = false;
    // Not owned: the scene owns every object, and each object the collider it stands for.
    std::vector<vesk::GameObject*> objects;
};

using RoomMap = std::map<GridCell, Room>;

} // namespace mirefell
