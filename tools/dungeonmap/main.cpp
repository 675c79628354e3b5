// Prints the dungeon that the layout generator grows for a given seed, as an ASCII map seen from above
// (grid x to the right, grid y downwards, i.e. world -Z at the top), followed by the room list.
//
//   build/dungeonmap [seed] [--rooms DIR] [--log]
//
// Run it from the repository root so that the room folders under assets/models/rooms are found. Without a
// seed one is taken from the operating system and printed. --log also shows the generator's debug lines.

#include "dungeon/DungeonLayout.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace mirefell;

namespace {

char roomSymbol(const Room& room) {
    switch (room.kind) {
    case RoomKind::Spawn:
        return '@';
    case RoomKind::Boss:
        return 'B';
    case RoomKind::Treasure:
        return '$';
    case RoomKind::Healing:
        return '+';
    case RoomKind::Plain:
        break;
    }
    switch (room.type) {
    case RoomType::I:
        return 'I';
    case RoomType::L:
        return 'L';
    case RoomType::T:
        return 'T';
    case RoomType::X:
        return 'X';
    case RoomType::DeadEnd:
        return 'o';
    default:
        return '?';
    }
}

void printMap(const RoomMap& rooms) {
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [cell, room] : rooms) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
    }
    const int32_t width = (maxX - minX + 1) * 3;
    for (int32_t y = minY; y <= maxY; ++y) {
        std::vector<std::string> lines(3, std::string(static_cast<size_t>(width), ' '));
        for (int32_t x = minX; x <= maxX; ++x) {
            auto it = rooms.find({x, y});
            if (it == rooms.end()) {
                continue;
            }
            const auto column = static_cast<size_t>((x - minX) * 3);
            lines[1][column + 1] = roomSymbol(it->second);
            for (const dungeon::Side side : dungeon::rotatedDoorways(it->second.type, it->second.rotation)) {
                switch (side) {
                case dungeon::Side::PlusX:
                    lines[1][column + 2] = '-';
                    break;
                case dungeon::Side::PlusZ:
                    lines[2][column + 1] = '|';
                    break;
                case dungeon::Side::MinusX:
                    lines[1][column] = '-';
                    break;
                case dungeon::Side::MinusZ:
                    lines[0][column + 1] = '|';
                    break;
                }
            }
        }
        for (const auto& line : lines) {
            std::printf("%s\n", line.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string roomRoot(dungeon::kRoomFolderRoot);
    std::random_device device;
    uint32_t seed = device();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--log") {
            spdlog::set_level(spdlog::level::debug);
        } else if (arg == "--rooms" && i + 1 < argc) {
            roomRoot = argv[++i];
        } else {
            auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), seed);
            if (error != std::errc() || end != arg.data() + arg.size()) {
                std::fprintf(stderr, "usage: dungeonmap [seed] [--rooms DIR] [--log]\n");
                return 1;
            }
        }
    }

    const auto catalogue = dungeon::listRoomCatalogue(roomRoot);
    if (!catalogue) {
        std::fprintf(stderr, "dungeonmap: %s\n", catalogue.error().c_str());
        return 1;
    }
    const dungeon::GeneratedLayout layout = dungeon::generateDungeonLayout(*catalogue, seed);
    dungeon::logDungeonLayout(layout);
    const RoomMap& rooms = layout.rooms;

    std::printf("seed %u: %zu rooms  (@ spawn, B boss, $ treasure, + healing, o dead end)\n\n", seed,
                rooms.size());
    printMap(rooms);
    std::printf("\n");
    for (const auto& [cell, room] : rooms) {
        std::printf("(%3d, %3d)  %c  rot %4d  %s\n", cell.x, cell.y, roomSymbol(room),
                    dungeon::degrees(room.rotation),
                    std::filesystem::path(room.modelPath).filename().string().c_str());
    }
    return 0;
}
