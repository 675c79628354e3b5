#pragma once

// The room models a dungeon is built from: the five room folders on disk and the four special rooms.

#include "dungeon/RoomKind.hpp"

#include <array>
#include <cstddef>
#include <expected>
#include <set>
#include <string>
#include <string_view>

namespace mirefell {

namespace dungeon {

inline constexpr std::string_view kRoomFolderRoot = "assets/models/rooms";
inline constexpr std::string_view kSpawnRoomPath = "assets/models/rooms/special_rooms/spawn_room.obj";
inline constexpr std::string_view kBossRoomPath = "assets/models/rooms/special_rooms/boss_room.obj";
inline constexpr std::string_view kTreasureRoomPath = "assets/models/rooms/special_rooms/treasure_room.obj";
inline constexpr std::string_view kHealingRoomPath = "assets/models/rooms/special_rooms/healing_room.obj";

// The one model of a special room kind; empty for a plain room, whose model is drawn from a folder.
constexpr std::string_view specialRoomPath(RoomKind kind) {
    switch (kind) {
    case RoomKind::Spawn:
        return kSpawnRoomPath;
    case RoomKind::Boss:
        return kBossRoomPath;
    case RoomKind::Treasure:
        return kTreasureRoomPath;
    case RoomKind::Healing:
        return kHealingRoomPath;
    case RoomKind::Plain:
        break;
    }
    return {};
}
// Catalogue folders in catalogue index order: I, L, T, X rooms, then plain dead ends.
inline constexpr std::array<std::string_view, 5> kCatalogueFolders = {"I_rooms", "L_rooms", "T_rooms",
                                                                      "X_rooms", "dead_ends"};
inline constexpr std::size_t kDeadEndCatalogue = 4;

// The room models of each catalogue folder, by path in byte order: the order the generator draws from.
struct RoomCatalogue {
    std::array<std::set<std::string>, 5> folders;
};

// Lists the five room folders under `root`. Entries that are not regular .obj files are skipped so that
// material libraries and textures may sit beside the rooms. Fails when a folder cannot be read or holds
// no model at all.
std::expected<RoomCatalogue, std::string> listRoomCatalogue(std::string_view root = kRoomFolderRoot);

} // namespace dungeon

} // namespace mirefell
