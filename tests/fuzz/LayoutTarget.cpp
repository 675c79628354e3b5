/*
 * Turns fuzzer bytes into a seed and a room catalogue, generates a dungeon from them and checks
 * its structure. One pass over the rooms checks cell, shape, model and doorways and gathers
 * counts; the rules for the whole map follow from those counts and a reachability search. A check
 * that fails throws out of the function.
 */
#include "FuzzTargets.hpp"

#include "dungeon/DungeonLayout.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <set>

using namespace mirefell;

namespace fuzz {

namespace {

constexpr int kMaxModelsPerFolder = 12;

bool isSpecialRoom(const std::string& path) {
    return path == dungeon::kBossRoomPath || path == dungeon::kTreasureRoomPath ||
           path == dungeon::kHealingRoomPath;
}

} // namespace

void layout(Input data) {
    std::uint32_t seed = 0;
    // Bytes that are missing count as zero, so an input of any length gives a seed; the bytes 01
    // 02 alone give 0x0201, or 513.
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i) {
        seed |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    // Every folder holds at least one model: listRoomCatalogue refuses an empty one.
    dungeon::RoomCatalogue catalogue;
    for (std::size_t folder = 0; folder < catalogue.folders.size(); ++folder) {
        // Gives 1 to 12 models: a byte of 25 makes 1 + 25 % 12 = 2, and a missing byte makes 1.
        const int count = 1 + (4 + folder < data.size() ? data[4 + folder] % kMaxModelsPerFolder : 0);
        for (int i = 0; i < count; ++i) {
            catalogue.folders[folder].insert(
                fmt::format("{}/m{}.obj", dungeon::kCatalogueFolders[folder], i));
        }
    }

    const RoomMap rooms = dungeon::generateDungeonLayout(catalogue, seed).rooms;

    const auto spawn = rooms.find({0, 0});
    require(spawn != rooms.end() && spawn->second.modelPath == dungeon::kSpawnRoomPath,
            "the spawn room is at 0, 0");
    int bosses = 0;
    std::size_t doorways = 0;
    for (const auto& [cell, room] : rooms) {
        require(room.x == cell.x && room.y == cell.y, "a room knows its own cell");
        require(room.type != RoomType::Pending, "every room has a shape");
        if (room.type == RoomType::DeadEnd) {
            const auto& plain = catalogue.folders[dungeon::kDeadEndCatalogue];
            require(room.modelPath == dungeon::kSpawnRoomPath || isSpecialRoom(room.modelPath) ||
                        plain.contains(room.modelPath),
                    "a dead end is a special room or a dead-end model");
            bosses += room.modelPath == dungeon::kBossRoomPath ? 1 : 0;
        } else {
            // The room type's value doubles as the folder index, so the enum and the catalogue
            // folders must keep the same order.
            require(catalogue.folders[static_cast<std::size_t>(room.type)].contains(room.modelPath),
                    "a shaped room takes a model of its own shape");
        }
        for (const dungeon::Side side : dungeon::rotatedDoorways(room.type, room.rotation)) {
            const auto neighbour = rooms.find(dungeon::stepCell(cell, side));
            require(neighbour != rooms.end() &&
                        dungeon::hasDoorway(neighbour->second, dungeon::oppositeDirection(side)),
                    "every doorway meets a doorway");
            ++doorways;
        }
    }
    require(bosses == 1, "one boss room");
    // Each connection was counted from both of its rooms, so half the doorways is the number of
    // connections: 5 rooms need 8 doorways, or 4 connections. That count rules out loops only
    // together with the reachability check below.
    require(doorways / 2 == rooms.size() - 1, "the rooms form a tree");

    require(dungeon::reachableCells(rooms, {0, 0}).size() == rooms.size(),
            "every room is reachable from the spawn");
}

} // namespace fuzz
