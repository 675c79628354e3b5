#pragma once

// The dungeon's floor plan as pure data: rooms on a square grid, grown breadth-first from the spawn room.
// Nothing here touches the GPU, the physics world or the disk, so every rule can be tested on its own;
// the scene lists the room folders, and turns a room record into a loaded room when the player comes
// near it.

#include "dungeon/Room.hpp"
#include "dungeon/RoomCatalogue.hpp"
#include "dungeon/RoomGrid.hpp"
#include "dungeon/RoomShapes.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace mirefell {

namespace dungeon {

// A grown floor plan, with what the log tells about its making.
struct GeneratedLayout {
    RoomMap rooms;
    // The I, L, T and X rooms drawn to be placed; growth places fewer when it runs out of free cells.
    std::array<std::int32_t, 4> targetCounts{};
    // The shape of every room that had to reuse a model because its folder had none left, in draw order.
    std::vector<RoomType> reusedShapes;
    std::optional<GridCell> treasureRoom;
};

// Grows a new dungeon over the catalogue's models. Every random choice is drawn from one generator seeded
// with `seed`, so one catalogue and one seed always give the same dungeon.
GeneratedLayout generateDungeonLayout(const RoomCatalogue& catalogue, std::uint32_t seed);

// The debug listing of a generation: the drawn counts, a warning for every reused model, the treasure
// room's cell and then every room in cell order.
void logDungeonLayout(const GeneratedLayout& layout);

} // namespace dungeon

} // namespace mirefell
