#include "dungeon/DungeonLayout.hpp"

#include <spdlog/spdlog.h>

#include <deque>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace mirefell {

namespace dungeon {

namespace {

constexpr std::array<RoomType, 4> kShapes = {RoomType::I, RoomType::L, RoomType::T, RoomType::X};

constexpr std::size_t shapeIndex(RoomType type) {
    return static_cast<std::size_t>(type);
}

constexpr std::string_view shapeName(RoomType type) {
    switch (type) {
    case RoomType::I:
        return "I";
    case RoomType::L:
        return "L";
    case RoomType::T:
        return "T";
    case RoomType::X:
        return "X";
    default:
        return "dead-end";
    }
}

// Uniform integer in [low, high], both ends inclusive. A one-element range still consumes generator output,
// which keeps the sequence of draws independent of how many models a folder holds.
std::int32_t drawInRange(std::mt19937& random, std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
}

std::size_t drawIndex(std::mt19937& random, std::size_t count) {
    return static_cast<std::size_t>(drawInRange(random, 0, static_cast<std::int32_t>(count) - 1));
}

const std::string& drawAnyModel(const std::set<std::string>& models, std::mt19937& random) {
    return *std::next(models.begin(), static_cast<std::ptrdiff_t>(drawIndex(random, models.size())));
}

// The working state of one generation; nothing of it outlives the call.
struct Growth {
    const RoomCatalogue& catalogue;
    std::mt19937 random;
    GeneratedLayout layout;
    std::array<std::int32_t, 4> remaining{}; // I, L, T, X rooms still to place
    std::int32_t total = 0;
    std::array<std::set<std::string>, 4> used; // models of each shape already in this dungeon
    std::set<GridCell> claimed;
    std::deque<Room> queue; // claimed cells waiting for a shape, breadth first
    std::vector<Room> deadEnds;
};

void drawTargetCounts(Growth& growth) {
    auto& counts = growth.layout.targetCounts;
    counts = {drawInRange(growth.random, 5, 7), drawInRange(growth.random, 5, 7),
              drawInRange(growth.random, 3, 6), drawInRange(growth.random, 3, 6)};
    growth.remaining = counts;
    growth.total = counts[0] + counts[1] + counts[2] + counts[3];
}

// A model of the shape's folder that this dungeon has not used yet, now marked used. When the folder runs
// dry a model is reused rather than leaving the room without one.
std::string drawUnusedModel(Growth& growth, RoomType shape) {
    const auto& models = growth.catalogue.folders[shapeIndex(shape)];
    auto& used = growth.used[shapeIndex(shape)];
    std::vector<const std::string*> unused;
    for (const auto& path : models) {
        if (!used.contains(path)) {
            unused.push_back(&path);
        }
    }
    if (unused.empty()) {
        growth.layout.reusedShapes.push_back(shape);
        return drawAnyModel(models, growth.random);
    }
    const std::string& chosen = *unused[drawIndex(growth.random, unused.size())];
    used.insert(chosen);
    return chosen;
}

FreeNeighbours freeNeighbours(const std::set<GridCell>& claimed, GridCell cell) {
    FreeNeighbours free{};
    for (const Side side : kSides) {
        free[sideIndex(side)] = !claimed.contains(stepCell(cell, side));
    }
    return free;
}

// The first shape whose running sum of weights, in the order I, L, T, X, reaches a draw in 1..sum.
RoomType drawShape(std::mt19937& random, const std::array<std::int32_t, 4>& weights, std::int32_t sum) {
    const std::int32_t k = drawInRange(random, 1, sum);
    std::int32_t running = 0;
    for (std::size_t shape = 0; shape < kShapes.size(); ++shape) {
        running += weights[shape];
        if (running >= k) {
            return kShapes[shape];
        }
    }
    return kShapes.back();
}

// Gives the room a shape, a model and a yaw, and queues the cells its doorways open. False when no shape
// that is still to be placed fits: the room stays Pending and becomes a dead end.
bool shapeRoom(Growth& growth, Room& room) {
    const GridCell cell{room.x, room.y};
    const auto free = freeNeighbours(growth.claimed, cell);
    const auto allowed = allowedShapes(free, room.entryDirection);
    std::array<std::int32_t, 4> weights{};
    std::int32_t weightSum = 0;
    for (std::size_t s = 0; s < weights.size(); ++s) {
        weights[s] = allowed[s] ? growth.remaining[s] : 0;
        weightSum += weights[s];
    }
    if (weightSum == 0) {
        return false;
    }
    const RoomType type = drawShape(growth.random, weights, weightSum);
    --growth.remaining[shapeIndex(type)];
    --growth.total;

    room.modelPath = drawUnusedModel(growth, type);
    const auto rotations = candidateRotations(type, free, room.entryDirection);
    room.rotation = rotations[drawIndex(growth.random, rotations.size())];
    for (const Side exit : exitDirections(type, room.rotation, room.entryDirection)) {
        const GridCell next = stepCell(cell, exit);
        growth.claimed.insert(next);
        Room pending;
        pending.x = next.x;
        pending.y = next.y;
        pending.entryDirection = oppositeDirection(exit);
        growth.queue.push_back(pending);
    }
    room.type = type;
    return true;
}

// The spawn room at (0, 0) opens towards +X, where the first room waits for its shape.
void placeSpawn(Growth& growth) {
    Room spawn;
    spawn.type = RoomType::DeadEnd;
    spawn.kind = RoomKind::Spawn;
    spawn.modelPath = std::string(specialRoomPath(RoomKind::Spawn));
    growth.layout.rooms[{0, 0}] = spawn;
    growth.claimed.insert({0, 0});

    Room first;
    first.x = 1;
    first.entryDirection = Side::MinusX;
    growth.queue.push_back(first);
    growth.claimed.insert({1, 0});
}

// Shapes the queued rooms breadth first until the drawn counts are used up.
void growRooms(Growth& growth) {
    while (growth.total > 0 && !growth.queue.empty()) {
        Room& room = growth.queue.front();
        if (!shapeRoom(growth, room)) {
            growth.deadEnds.push_back(room);
        }
        // A dead-ended room is written while still Pending; the dead-end pass overwrites it.
        growth.layout.rooms[{room.x, room.y}] = room;
        growth.queue.pop_front();
    }
    // Rooms still waiting when the counts ran out close the dungeon off as dead ends.
    for (auto& room : growth.queue) {
        growth.deadEnds.push_back(std::move(room));
    }
    growth.queue.clear();
}

std::string deadEndModel(Growth& growth, RoomKind kind) {
    if (kind == RoomKind::Plain) {
        return drawAnyModel(growth.catalogue.folders[kDeadEndCatalogue], growth.random);
    }
    return std::string(specialRoomPath(kind));
}

// The dead ends found last lie farthest from the spawn: the boss room is the very last, the treasure and
// healing rooms come a little before it.
void chooseDeadEnds(Growth& growth) {
    const auto kinds = assignDeadEnds(growth.deadEnds.size());
    for (std::size_t i = 0; i < growth.deadEnds.size(); ++i) {
        Room& room = growth.deadEnds[i];
        room.kind = kinds[i];
        room.modelPath = deadEndModel(growth, kinds[i]);
        if (kinds[i] == RoomKind::Treasure) {
            growth.layout.treasureRoom = GridCell{room.x, room.y};
        }
        room.type = RoomType::DeadEnd;
        room.rotation = deadEndRotation(room.entryDirection);
        growth.layout.rooms[{room.x, room.y}] = room;
    }
}

} // namespace

GeneratedLayout generateDungeonLayout(const RoomCatalogue& catalogue, std::uint32_t seed) {
    Growth growth{.catalogue = catalogue, .random = std::mt19937(seed)};
    drawTargetCounts(growth);
    placeSpawn(growth);
    growRooms(growth);
    chooseDeadEnds(growth);
    return std::move(growth.layout);
}

void logDungeonLayout(const GeneratedLayout& layout) {
    spdlog::debug("Number of rooms should be:");
    spdlog::debug("I Rooms: {}", layout.targetCounts[0]);
    spdlog::debug("L Rooms: {}", layout.targetCounts[1]);
    spdlog::debug("T Rooms: {}", layout.targetCounts[2]);
    spdlog::debug("X Rooms: {}", layout.targetCounts[3]);
    for (const RoomType shape : layout.reusedShapes) {
        spdlog::warn("Every {} room model is already in use; reusing one", shapeName(shape));
    }
    if (layout.treasureRoom) {
        spdlog::debug("Treasure Room Coordinates: ({}, {})", layout.treasureRoom->x, layout.treasureRoom->y);
    }
    spdlog::debug("Rooms:");
    for (const auto& [cell, room] : layout.rooms) {
        spdlog::debug("Coordinates: ({}, {})", cell.x, cell.y);
        spdlog::debug("\t Type: {}", static_cast<std::int32_t>(room.type));
        spdlog::debug("\t Path: {}", room.modelPath);
    }
}

} // namespace dungeon

} // namespace mirefell
