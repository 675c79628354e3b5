#include "dungeon/DungeonLayout.hpp"
#include "DungeonSides.hpp"
#include "LogCapture.hpp"
#include "TestNames.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace mirefell {

namespace {

using dungeon::Side;
using enum dungeon::Rotation;
using enum dungeon::Side;

using test::contains;
using test::index;
using test::shapeName;

// An in-memory catalogue with the given number of models per folder (I, L, T, X, dead ends).
dungeon::RoomCatalogue fakeCatalogue(std::array<int, 5> counts) {
    dungeon::RoomCatalogue catalogue;
    for (size_t folder = 0; folder < 5; ++folder) {
        for (int i = 0; i < counts[folder]; ++i) {
            catalogue.folders[folder].insert(
                fmt::format("{}/model_{:02}.obj", dungeon::kCatalogueFolders[folder], i));
        }
    }
    return catalogue;
}

// The lines a LogCapture holds, each "level: message".
std::vector<std::string> lines(const LogCapture& capture) {
    std::vector<std::string> result;
    std::istringstream in(capture.text());
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

dungeon::GeneratedLayout generateLayout(uint32_t seed, std::array<int, 5> counts = {7, 7, 6, 6, 2}) {
    return dungeon::generateDungeonLayout(fakeCatalogue(counts), seed);
}

RoomMap generate(uint32_t seed, std::array<int, 5> counts = {7, 7, 6, 6, 2}) {
    return generateLayout(seed, counts).rooms;
}

TEST(DungeonGenerator, StartsWithTheSpawnRoomAndGrowsEastFromIt) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        auto rooms = generate(seed);
        const Room& spawn = rooms.at({0, 0});
        EXPECT_EQ(spawn.type, RoomType::DeadEnd);
        EXPECT_EQ(spawn.modelPath, dungeon::kSpawnRoomPath);
        EXPECT_EQ(spawn.rotation, Deg0);
        EXPECT_EQ(spawn.entryDirection, PlusX);
        const Room& first = rooms.at({1, 0});
        EXPECT_EQ(first.entryDirection, MinusX);
        EXPECT_NE(first.type, RoomType::DeadEnd); // three free neighbours: it always gets a shape
        EXPECT_TRUE(contains(dungeon::rotatedDoorways(first.type, first.rotation), MinusX));
    }
}

TEST(DungeonGenerator, SameSeedGivesSameDungeon) {
    auto a = generate(77);
    auto b = generate(77);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [cell, room] : a) {
        EXPECT_EQ(b.at(cell).modelPath, room.modelPath);
        EXPECT_EQ(b.at(cell).rotation, room.rotation);
    }
}

// One line per room in cell order: cell, shape, yaw, entry side and model, e.g. "(1, 0) T 90 e2
// T_rooms/model_03.obj".
std::vector<std::string> describe(const RoomMap& rooms) {
    std::vector<std::string> lines;
    for (const auto& [cell, room] : rooms) {
        lines.push_back(fmt::format("({}, {}) {} {} e{} {}", cell.x, cell.y, shapeName(room.type),
                                    dungeon::degrees(room.rotation), index(room.entryDirection),
                                    room.modelPath));
    }
    return lines;
}

// FNV-1a over the description of every room of every seed in [0, seedCount).
std::uint64_t layoutDigest(uint32_t seedCount) {
    std::uint64_t hash = 14695981039346656037ull;
    for (uint32_t seed = 0; seed < seedCount; ++seed) {
        for (const auto& line : describe(generate(seed))) {
            for (const char c : line + "\n") {
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
        }
    }
    return hash;
}

// A seed names a dungeon: players share seeds and replay them with --seed, so the same seed must keep
// growing the same rooms, shapes, yaws and models however the generator's code is arranged. One layout is
// spelled out in part; the digest covers every room of 200 more.
TEST(DungeonGenerator, FixedSeedsKeepTheirLayouts) {
    const auto lines = describe(generate(11));
    EXPECT_EQ(lines.size(), 33u);
    for (const char* room : {"(1, 0) L -90 e2 L_rooms/model_01.obj", "(2, 0) T 90 e1 T_rooms/model_04.obj",
                             "(-2, 0) DeadEnd 0 e0 assets/models/rooms/special_rooms/treasure_room.obj",
                             "(2, 4) DeadEnd 90 e3 assets/models/rooms/special_rooms/healing_room.obj",
                             "(4, -1) DeadEnd -90 e1 assets/models/rooms/special_rooms/boss_room.obj"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), room), lines.end()) << room;
    }
    EXPECT_EQ(layoutDigest(200), 10893898751215360506ull);
}

// Every doorway meets a doorway of the neighbour, and the rooms form one tree around the spawn.
void expectDoorwaysFormATree(const RoomMap& rooms) {
    size_t doorwayPairs = 0;
    for (const auto& [cell, room] : rooms) {
        for (const Side side : dungeon::rotatedDoorways(room.type, room.rotation)) {
            auto neighbour = rooms.find(dungeon::stepCell(cell, side));
            ASSERT_NE(neighbour, rooms.end()) << "doorway into nothing at " << cell.x << "," << cell.y;
            const auto& other = neighbour->second;
            ASSERT_TRUE(contains(dungeon::rotatedDoorways(other.type, other.rotation),
                                 dungeon::oppositeDirection(side)));
            ++doorwayPairs;
        }
    }
    EXPECT_EQ(doorwayPairs / 2, rooms.size() - 1);

    EXPECT_EQ(dungeon::reachableCells(rooms, {0, 0}).size(), rooms.size());
}

TEST(DungeonGenerator, InvariantsHoldOverManySeeds) {
    for (uint32_t seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const auto rooms = generate(seed);

        std::map<std::string, int> uses;
        std::array<int, 4> shapeCounts{};
        int bosses = 0, treasures = 0, healings = 0, deadEnds = 0;
        for (const auto& [cell, room] : rooms) {
            ASSERT_EQ(room.x, cell.x);
            ASSERT_EQ(room.y, cell.y);
            ASSERT_NE(room.type, RoomType::Pending);
            ASSERT_FALSE(room.modelPath.empty());
            // A room's kind and its model agree: a special kind has its own model, a plain room one
            // drawn from a folder.
            if (room.kind == RoomKind::Plain) {
                for (auto kind : {RoomKind::Spawn, RoomKind::Boss, RoomKind::Treasure, RoomKind::Healing}) {
                    EXPECT_NE(room.modelPath, dungeon::specialRoomPath(kind)) << "a plain room";
                }
            } else {
                EXPECT_EQ(room.type, RoomType::DeadEnd) << room.modelPath;
                EXPECT_EQ(room.modelPath, dungeon::specialRoomPath(room.kind));
            }
            EXPECT_EQ(room.kind == RoomKind::Spawn, cell == (GridCell{0, 0})) << room.modelPath;
            if (room.type != RoomType::DeadEnd) {
                ++uses[room.modelPath];
                ++shapeCounts[static_cast<size_t>(room.type)];
            } else if (room.kind != RoomKind::Spawn) {
                ++deadEnds;
                bosses += room.kind == RoomKind::Boss;
                treasures += room.kind == RoomKind::Treasure;
                healings += room.kind == RoomKind::Healing;
            }
        }
        for (const auto& [path, count] : uses) {
            EXPECT_EQ(count, 1) << path;
        }
        EXPECT_LE(shapeCounts[0], 7);
        EXPECT_LE(shapeCounts[1], 7);
        EXPECT_LE(shapeCounts[2], 6);
        EXPECT_LE(shapeCounts[3], 6);
        EXPECT_EQ(bosses, 1);
        EXPECT_EQ(treasures, deadEnds >= 7 ? 1 : 0);
        EXPECT_EQ(healings, deadEnds >= 4 ? 1 : 0);

        expectDoorwaysFormATree(rooms);
    }
}

// The generator only computes: whatever it has to say comes back in its result for the caller to log.
TEST(DungeonGenerator, GeneratingLogsNothing) {
    LogCapture capture;
    generate(11);
    generate(5, {1, 1, 1, 1, 1});
    EXPECT_EQ(capture.text(), "");
}

TEST(DungeonGenerator, ReusesModelsWithAWarningWhenAFolderRunsDry) {
    const auto layout = generateLayout(5, {1, 1, 1, 1, 1});
    for (const auto& [cell, room] : layout.rooms) {
        EXPECT_FALSE(room.modelPath.empty());
    }
    ASSERT_FALSE(layout.reusedShapes.empty());
    LogCapture capture;
    dungeon::logDungeonLayout(layout);
    const auto logged = lines(capture);
    const auto warnings = std::count_if(logged.begin(), logged.end(),
                                        [](const auto& l) { return l.starts_with("warning: Every "); });
    EXPECT_EQ(static_cast<size_t>(warnings), layout.reusedShapes.size());
}

TEST(DungeonGenerator, LogsCountsThenTheRoomsInCellOrder) {
    const auto layout = generateLayout(11);
    const RoomMap& rooms = layout.rooms;
    LogCapture capture;
    dungeon::logDungeonLayout(layout);
    const auto logged = lines(capture);
    ASSERT_GE(logged.size(), 5 + 1 + 3 * rooms.size());
    EXPECT_EQ(logged[0], "debug: Number of rooms should be:");
    EXPECT_EQ(logged[1], fmt::format("debug: I Rooms: {}", layout.targetCounts[0]));
    EXPECT_EQ(logged[2], fmt::format("debug: L Rooms: {}", layout.targetCounts[1]));
    EXPECT_EQ(logged[3], fmt::format("debug: T Rooms: {}", layout.targetCounts[2]));
    EXPECT_EQ(logged[4], fmt::format("debug: X Rooms: {}", layout.targetCounts[3]));

    const size_t listing = logged.size() - 3 * rooms.size() - 1;
    EXPECT_EQ(logged[listing], "debug: Rooms:");
    size_t line = listing + 1;
    int32_t previousX = std::numeric_limits<int32_t>::min();
    for (const auto& [cell, room] : rooms) {
        EXPECT_EQ(logged[line++], fmt::format("debug: Coordinates: ({}, {})", cell.x, cell.y));
        EXPECT_EQ(logged[line++], fmt::format("debug: \t Type: {}", static_cast<int32_t>(room.type)));
        EXPECT_EQ(logged[line++], fmt::format("debug: \t Path: {}", room.modelPath));
        EXPECT_GE(cell.x, previousX);
        previousX = cell.x;
    }
    // The treasure room, when there is one, is announced before the listing.
    for (const auto& [cell, room] : rooms) {
        if (room.kind == RoomKind::Treasure) {
            EXPECT_EQ(layout.treasureRoom, cell);
            auto it = std::find(logged.begin(), logged.end(),
                                fmt::format("debug: Treasure Room Coordinates: ({}, {})", cell.x, cell.y));
            EXPECT_LT(it - logged.begin(), static_cast<std::ptrdiff_t>(listing));
        }
    }
}
} // namespace

} // namespace mirefell
