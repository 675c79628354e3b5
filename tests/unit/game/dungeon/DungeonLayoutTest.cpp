#include "dungeon/DungeonLayout.hpp"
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

using dungeon::DeadEndKind;
using dungeon::FreeNeighbours;
using dungeon::Rotation;
using dungeon::Side;
using enum dungeon::Rotation;
using enum dungeon::Side;

constexpr std::array<RoomType, 4> kShapes = {RoomType::I, RoomType::L, RoomType::T, RoomType::X};
constexpr std::array<Rotation, 4> kRotations = {Deg0, Deg90, DegMinus90, Deg180};

// Test name parts for the table rows: "T", "Rot180", "Entry2", "Free013" (the free directions).
std::string shapeName(RoomType shape) {
    constexpr std::array<const char*, 5> kNames = {"I", "L", "T", "X", "DeadEnd"};
    return kNames.at(static_cast<size_t>(shape));
}

std::string freeName(const FreeNeighbours& free) {
    std::string name = "Free";
    for (size_t direction = 0; direction < free.size(); ++direction) {
        if (free[direction]) {
            name += std::to_string(direction);
        }
    }
    return name == "Free" ? "FreeNone" : name;
}

bool contains(const std::vector<Side>& sides, Side side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

int32_t index(Side side) {
    return static_cast<int32_t>(dungeon::sideIndex(side));
}

// Every neighbourhood a growing room can see: the parent cell (entry side) is always claimed.
std::vector<std::pair<Side, FreeNeighbours>> reachableNeighbourhoods() {
    std::vector<std::pair<Side, FreeNeighbours>> cases;
    for (const Side entry : dungeon::kSides) {
        for (int mask = 0; mask < 16; ++mask) {
            FreeNeighbours free{};
            for (const Side side : dungeon::kSides) {
                free[dungeon::sideIndex(side)] = (mask >> index(side)) & 1;
            }
            if (!free[dungeon::sideIndex(entry)]) {
                cases.emplace_back(entry, free);
            }
        }
    }
    return cases;
}

// A rotation fits when it puts a doorway on the entry side and every other doorway on a free side.
bool rotationFits(RoomType shape, Rotation rotation, Side entry, const FreeNeighbours& free) {
    const auto doors = dungeon::rotatedDoorways(shape, rotation);
    if (!contains(doors, entry)) {
        return false;
    }
    return std::all_of(doors.begin(), doors.end(),
                       [&](Side side) { return side == entry || free[dungeon::sideIndex(side)]; });
}

TEST(DungeonTables, SidesStepToTheirNeighboursAndBack) {
    const GridCell cell{3, -2};
    EXPECT_EQ(dungeon::stepCell(cell, PlusX), (GridCell{4, -2}));
    EXPECT_EQ(dungeon::stepCell(cell, PlusZ), (GridCell{3, -1}));
    EXPECT_EQ(dungeon::stepCell(cell, MinusX), (GridCell{2, -2}));
    EXPECT_EQ(dungeon::stepCell(cell, MinusZ), (GridCell{3, -3}));
    for (const Side side : dungeon::kSides) {
        EXPECT_EQ(dungeon::stepCell(dungeon::stepCell(cell, side), dungeon::oppositeDirection(side)), cell)
            << "side " << index(side);
        EXPECT_EQ(dungeon::turnedSide(side, 4), side);
        EXPECT_EQ(dungeon::turnedSide(side, -1), dungeon::turnedSide(side, 3));
    }
}

// The walk through doorways that every layout check relies on: it follows doorways into rooms only, and
// finds nothing from a cell without a room.
TEST(DungeonTables, ReachableCellsFollowDoorwaysIntoRoomsOnly) {
    auto crossroads = [] {
        Room room;
        room.type = RoomType::X;
        return room;
    };
    auto pending = [] { return Room{}; };
    const RoomMap rooms = {{{0, 0}, crossroads()},
                           {{1, 0}, crossroads()},
                           {{5, 5}, crossroads()},
                           {{0, 1}, pending()},
                           {{0, 2}, crossroads()}};
    // (5, 5) stands apart; (0, 1) is entered but, still pending, opens nothing, so (0, 2) stays out; the
    // crossroads' other doorways lead into no room.
    EXPECT_EQ(dungeon::reachableCells(rooms, {0, 0}), (std::set<GridCell>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(dungeon::reachableCells(rooms, {5, 5}), (std::set<GridCell>{{5, 5}}));
    EXPECT_TRUE(dungeon::reachableCells(rooms, {9, 9}).empty());
}

TEST(DungeonTables, RotationMovesDoorwaysAsTheYawRuleSays) {
    // +90 turns +X towards -Z: the L room's doorways +X and +Z end up on -Z and +X.
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::L, Deg90), (std::vector<Side>{MinusZ, PlusX}));
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::L, DegMinus90), (std::vector<Side>{PlusZ, MinusX}));
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::T, Deg180), (std::vector<Side>{MinusX, MinusZ, PlusX}));
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::DeadEnd, Deg0), (std::vector<Side>{PlusX}));
}

TEST(DungeonTables, DeadEndRotationFacesTheParent) {
    for (const Side entry : dungeon::kSides) {
        EXPECT_EQ(dungeon::rotatedDoorways(RoomType::DeadEnd, dungeon::deadEndRotation(entry)),
                  std::vector<Side>{entry});
    }
}

TEST(DungeonTables, AllowedShapesAreExactlyThoseThatFit) {
    for (const auto& [entry, free] : reachableNeighbourhoods()) {
        const auto allowed = dungeon::allowedShapes(free, entry);
        for (size_t s = 0; s < 4; ++s) {
            const bool fits = std::any_of(kRotations.begin(), kRotations.end(), [&](Rotation r) {
                return rotationFits(kShapes[s], r, entry, free);
            });
            EXPECT_EQ(allowed[s], fits) << "entry " << index(entry) << " shape " << s;
        }
    }
}

struct AllowedCase {
    FreeNeighbours free;
    Side entry;
    dungeon::ShapeFlags expected;
};

class AllowedShapesRows : public testing::TestWithParam<AllowedCase> {};

TEST_P(AllowedShapesRows, MatchTheTable) {
    EXPECT_EQ(dungeon::allowedShapes(GetParam().free, GetParam().entry), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AllowedShapesRows,
    testing::Values(
        AllowedCase{{false, false, false, false}, MinusX, {false, false, false, false}}, // boxed in
        AllowedCase{{true, false, false, false}, MinusX, {true, false, false, false}},   // only straight on
        AllowedCase{{false, true, false, false}, MinusX, {false, true, false, false}},   // only a side
        AllowedCase{{true, true, false, false}, MinusX, {true, true, true, false}},
        AllowedCase{{false, true, false, true}, MinusX, {false, true, true, false}},
        AllowedCase{{true, true, false, true}, MinusX, {true, true, true, true}},
        AllowedCase{{true, true, true, true}, MinusX, {true, true, true, true}}),
    [](const auto& info) {
        return "Entry" + std::to_string(index(info.param.entry)) + "_" + freeName(info.param.free);
    });

TEST(DungeonTables, CandidateRotationsAreExactlyTheFittingOnes) {
    for (const auto& [entry, free] : reachableNeighbourhoods()) {
        const auto allowed = dungeon::allowedShapes(free, entry);
        for (size_t s = 0; s < 4; ++s) {
            if (!allowed[s]) {
                continue;
            }
            auto candidates = dungeon::candidateRotations(kShapes[s], free, entry);
            std::vector<Rotation> fitting;
            for (const Rotation r : kRotations) {
                if (rotationFits(kShapes[s], r, entry, free)) {
                    fitting.push_back(r);
                }
            }
            std::sort(candidates.begin(), candidates.end());
            std::sort(fitting.begin(), fitting.end());
            EXPECT_EQ(candidates, fitting) << "entry " << index(entry) << " shape " << s;
        }
    }
}

struct RotationCase {
    RoomType shape;
    FreeNeighbours free;
    Side entry;
    std::vector<Rotation> expected; // in draw order
};

class CandidateRotationOrder : public testing::TestWithParam<RotationCase> {};

TEST_P(CandidateRotationOrder, FollowsTheTable) {
    const auto& c = GetParam();
    EXPECT_EQ(dungeon::candidateRotations(c.shape, c.free, c.entry), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CandidateRotationOrder,
    testing::Values(RotationCase{RoomType::I, {true, false, false, true}, PlusZ, {Deg90, DegMinus90}},
                    RotationCase{RoomType::I, {true, true, false, true}, MinusX, {Deg0, Deg180}},
                    RotationCase{
                        RoomType::X, {true, true, false, true}, MinusX, {Deg0, Deg90, DegMinus90, Deg180}},
                    RotationCase{RoomType::L, {false, true, true, true}, PlusX, {Deg0, Deg90}},
                    RotationCase{RoomType::L, {true, true, false, true}, MinusX, {Deg180, DegMinus90}},
                    RotationCase{RoomType::L, {true, false, false, false}, MinusZ, {Deg90}},
                    RotationCase{RoomType::T, {true, true, true, false}, MinusZ, {Deg90, DegMinus90, Deg180}},
                    RotationCase{RoomType::T, {false, true, true, true}, PlusX, {Deg0, Deg90, Deg180}},
                    RotationCase{RoomType::T, {false, true, false, true}, PlusX, {Deg90}},
                    RotationCase{RoomType::T, {true, false, true, false}, MinusZ, {Deg180}}),
    [](const auto& info) {
        return shapeName(info.param.shape) + "_Entry" + std::to_string(index(info.param.entry)) + "_" +
               freeName(info.param.free);
    });

TEST(DungeonTables, ExitsAreTheRotatedDoorwaysOtherThanTheEntry) {
    for (const auto& [entry, free] : reachableNeighbourhoods()) {
        const auto allowed = dungeon::allowedShapes(free, entry);
        for (size_t s = 0; s < 4; ++s) {
            if (!allowed[s]) {
                continue;
            }
            for (const Rotation rotation : dungeon::candidateRotations(kShapes[s], free, entry)) {
                auto exits = dungeon::exitDirections(kShapes[s], rotation, entry);
                auto expected = dungeon::rotatedDoorways(kShapes[s], rotation);
                std::erase(expected, entry);
                std::sort(exits.begin(), exits.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(exits, expected) << "entry " << index(entry) << " shape " << s << " rotation "
                                           << dungeon::degrees(rotation);
            }
        }
    }
}

struct ExitCase {
    RoomType shape;
    Rotation rotation;
    Side entry;
    std::vector<Side> expected; // in queue order
};

class ExitOrder : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitOrder, FollowsTheTable) {
    const auto& c = GetParam();
    EXPECT_EQ(dungeon::exitDirections(c.shape, c.rotation, c.entry), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExitOrder,
    testing::Values(ExitCase{RoomType::I, Deg90, MinusZ, {PlusZ}},
                    ExitCase{RoomType::X, Deg0, PlusZ, {PlusX, MinusX, MinusZ}},
                    ExitCase{RoomType::L, Deg90, MinusZ, {PlusX}},
                    ExitCase{RoomType::L, DegMinus90, MinusX, {PlusZ}},
                    ExitCase{RoomType::T, Deg90, PlusX, {MinusZ, PlusZ}},
                    ExitCase{RoomType::T, Deg180, PlusX, {MinusZ, MinusX}},
                    ExitCase{RoomType::T, Deg180, MinusX, {MinusZ, PlusX}},
                    ExitCase{RoomType::T, Deg180, MinusZ, {MinusX, PlusX}},
                    ExitCase{RoomType::L, Deg180, PlusX, {}}, // not a candidate: no exits
                    ExitCase{RoomType::DeadEnd, Deg0, MinusX, {}}),
    [](const auto& info) {
        return shapeName(info.param.shape) + "_Rot" +
               test::nameFromNumber(static_cast<float>(dungeon::degrees(info.param.rotation))) + "_Entry" +
               std::to_string(index(info.param.entry));
    });

struct DeadEndCase {
    size_t count;
    std::vector<DeadEndKind> expected;
};

class DeadEndPass : public testing::TestWithParam<DeadEndCase> {};

TEST_P(DeadEndPass, PlacesBossTreasureAndHealing) {
    EXPECT_EQ(dungeon::assignDeadEnds(GetParam().count), GetParam().expected);
}

constexpr auto P = DeadEndKind::Plain;
constexpr auto B = DeadEndKind::Boss;
constexpr auto Tr = DeadEndKind::Treasure;
constexpr auto H = DeadEndKind::Healing;

INSTANTIATE_TEST_SUITE_P(Counts, DeadEndPass,
                         testing::Values(DeadEndCase{1, {B}}, DeadEndCase{2, {P, B}},
                                         DeadEndCase{3, {P, P, B}}, DeadEndCase{4, {P, P, H, B}},
                                         DeadEndCase{6, {P, P, P, H, P, B}},
                                         DeadEndCase{7, {P, P, P, H, P, Tr, B}},
                                         DeadEndCase{10, {P, P, P, P, H, P, P, Tr, P, B}}),
                         [](const auto& info) { return std::to_string(info.param.count) + "DeadEnds"; });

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
            if (room.type != RoomType::DeadEnd) {
                ++uses[room.modelPath];
                ++shapeCounts[static_cast<size_t>(room.type)];
            } else if (room.modelPath != dungeon::kSpawnRoomPath) {
                ++deadEnds;
                bosses += room.modelPath == dungeon::kBossRoomPath;
                treasures += room.modelPath == dungeon::kTreasureRoomPath;
                healings += room.modelPath == dungeon::kHealingRoomPath;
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
        if (room.modelPath == dungeon::kTreasureRoomPath) {
            EXPECT_EQ(layout.treasureRoom, cell);
            auto it = std::find(logged.begin(), logged.end(),
                                fmt::format("debug: Treasure Room Coordinates: ({}, {})", cell.x, cell.y));
            EXPECT_LT(it - logged.begin(), static_cast<std::ptrdiff_t>(listing));
        }
    }
}

class RoomCatalogueListing : public testing::Test {
protected:
    void SetUp() override {
        mRoot = std::filesystem::temp_directory_path() /
                fmt::format("mirefell-catalogue-{}", testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::remove_all(mRoot);
        for (auto folder : dungeon::kCatalogueFolders) {
            std::filesystem::create_directories(mRoot / folder);
            touch(mRoot / folder / "b_room.obj");
        }
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }
    static void touch(const std::filesystem::path& path) { std::ofstream(path) << "o Floor\n"; }

    std::filesystem::path mRoot;
};

TEST_F(RoomCatalogueListing, KeepsOnlyRegularObjFilesKeyedByFullPath) {
    const auto folder = mRoot / "I_rooms";
    touch(folder / "a_room.obj");
    touch(folder / "rooms.mtl");
    touch(folder / "stone.png");
    std::filesystem::create_directories(folder / "nested.obj");
    auto catalogue = dungeon::listRoomCatalogue(mRoot.string());
    ASSERT_TRUE(catalogue.has_value()) << catalogue.error();
    const std::vector<std::string> paths(catalogue->folders[0].begin(), catalogue->folders[0].end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{(folder / "a_room.obj").string(), (folder / "b_room.obj").string()}));
}

TEST_F(RoomCatalogueListing, FailsOnAMissingOrEmptyFolder) {
    std::filesystem::remove(mRoot / "T_rooms" / "b_room.obj");
    auto empty = dungeon::listRoomCatalogue(mRoot.string());
    ASSERT_FALSE(empty.has_value());
    EXPECT_NE(empty.error().find("T_rooms"), std::string::npos);

    touch(mRoot / "T_rooms" / "b_room.obj");
    std::filesystem::remove_all(mRoot / "dead_ends");
    auto missing = dungeon::listRoomCatalogue(mRoot.string());
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().find("dead_ends"), std::string::npos);
}

} // namespace

} // namespace mirefell
