#pragma once

// The dungeon's floor plan as pure data: rooms on a square grid, grown breadth-first from the spawn room.
// Nothing here touches the GPU or the physics world, so every rule can be tested on its own; the scene
// turns a room record into a loaded room when the player comes near it.

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {
class GameObject;
}
class PhysicsActor;

// Shapes of a room. The log prints the number, so the values are fixed.
enum class RoomType : int32_t {
    I = 0,
    L = 1,
    T = 2,
    X = 3,
    DeadEnd = 4, // plain dead ends and the spawn, boss, treasure and healing rooms
    Pending = 5, // claimed and queued, not yet given a shape
};

// A grid cell; cell (x, y) sits at world (x * 15, 0, y * 15). Ordered by x, then y.
struct GridCell {
    int32_t x = 0;
    int32_t y = 0;
    auto operator<=>(const GridCell&) const = default;
};

struct Room {
    RoomType type = RoomType::Pending;
    std::string modelPath; // empty while Pending
    int32_t x = 0;
    int32_t y = 0;
    int32_t entryDirection = 0; // direction from this cell towards the cell it was reached from
    int32_t rotation = 0;       // yaw in degrees: 0, 90, -90 or 180
    bool loaded = false;
    bool populated = false;
    std::vector<vesk::GameObject*> objects; // not owned: the scene owns every object
    std::vector<PhysicsActor*> actors;      // colliders that belong to the loaded room (null when one failed)
};

using RoomMap = std::map<GridCell, Room>;

namespace dungeon {

// Directions 0..3 are +X, +Z, -X, -Z (grid x runs along world X, grid y along world Z).
inline constexpr int32_t kDirectionCount = 4;
inline constexpr float kRoomSize = 15.0f;

inline constexpr std::string_view kRoomFolderRoot = "assets/models/rooms";
inline constexpr std::string_view kSpawnRoomPath = "assets/models/rooms/special_rooms/spawn_room.obj";
inline constexpr std::string_view kBossRoomPath = "assets/models/rooms/special_rooms/boss_room.obj";
inline constexpr std::string_view kTreasureRoomPath = "assets/models/rooms/special_rooms/treasure_room.obj";
inline constexpr std::string_view kHealingRoomPath = "assets/models/rooms/special_rooms/healing_room.obj";
// Catalogue folders in catalogue index order: I, L, T, X rooms, then plain dead ends.
inline constexpr std::array<std::string_view, 5> kCatalogueFolders = {"I_rooms", "L_rooms", "T_rooms",
                                                                      "X_rooms", "dead_ends"};
inline constexpr size_t kDeadEndCatalogue = 4;

using FreeNeighbours = std::array<bool, 4>;
using ShapeFlags = std::array<bool, 4>; // indexed I, L, T, X

int32_t oppositeDirection(int32_t direction);
GridCell stepCell(GridCell cell, int32_t direction);

// Sides with a doorway when the model stands at rotation 0.
std::vector<int32_t> doorwaysAtRotationZero(RoomType type);
// The side a rotation by `rotation` degrees carries side `side` to.
int32_t rotateSide(int32_t side, int32_t rotation);
// Doorway sides of a room of this shape after its rotation.
std::vector<int32_t> rotatedDoorways(RoomType type, int32_t rotation);

// Which of I, L, T, X may grow into a cell with these free neighbours, entered from `entryDirection`.
ShapeFlags allowedShapes(const FreeNeighbours& free, int32_t entryDirection);
// Rotations that put a doorway on the entry side and every other doorway on a free side, in draw order.
std::vector<int32_t> candidateRotations(RoomType type, const FreeNeighbours& free, int32_t entryDirection);
// Directions in which a shaped room opens new cells, in the order they join the queue.
std::vector<int32_t> exitDirections(RoomType type, int32_t rotation, int32_t entryDirection);
// Yaw that turns a single-doorway room's doorway (side 0) towards its parent.
int32_t deadEndRotation(int32_t entryDirection);

enum class DeadEndKind { Plain, Boss, Treasure, Healing };
// What each of `deadEndCount` dead ends becomes, in list order (the far ends of the dungeon come last).
std::vector<DeadEndKind> assignDeadEnds(size_t deadEndCount);

// The room models, keyed by path in byte order, with a used flag per model.
struct RoomCatalogue {
    std::array<std::map<std::string, bool>, 5> folders;
};

// Lists the five room folders under `root`. Entries that are not regular .obj files are skipped so that
// material libraries and textures may sit beside the rooms. Fails when a folder cannot be read or holds
// no model at all.
std::expected<RoomCatalogue, std::string> listRoomCatalogue(std::string_view root = kRoomFolderRoot);

// Grows a new dungeon into `rooms` (existing cells are overwritten) and logs it at debug level.
// Every random choice is drawn from `random`; the game seeds it from the operating system.
void generateDungeonLayout(RoomMap& rooms, RoomCatalogue catalogue, std::mt19937& random);

// Lists the catalogue under `root`, then generates. The scene's generateLayout is this call with a
// generator seeded from std::random_device, followed by a fatal error on failure.
std::expected<void, std::string> generateDungeonLayout(RoomMap& rooms, std::mt19937& random,
                                                       std::string_view root = kRoomFolderRoot);

} // namespace dungeon
