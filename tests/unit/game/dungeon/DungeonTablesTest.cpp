// The layout generator's tables: sides, rotations, the shapes that fit a neighbourhood, exits and
// the dead-end pass, each against a table of cases.
#include "DungeonSides.hpp"
#include "TestNames.hpp"
#include "dungeon/DungeonLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace mirefell {

namespace {

using dungeon::FreeNeighbours;
using dungeon::Rotation;
using dungeon::Side;
using enum dungeon::Rotation;
using enum dungeon::Side;

using test::contains;
using test::index;
using test::shapeName;

// Checks the layout generator's lookup functions in two ways. Exhaustive tests walk all
// reachableNeighbourhoods and work out the right answer by brute force with rotationFits, while
// parameterised rows pin exact results, including the order of returned lists. The brute force
// itself rests on rotatedDoorways, which is why that function has fixed expectations of its own.
// Flags per direction are indexed +X, +Z, -X, -Z, and flags per shape follow the order of kShapes,
// so reordering this array would break the loops that index both together.
constexpr std::array<RoomType, 4> kShapes = {RoomType::I, RoomType::L, RoomType::T, RoomType::X};
// Must hold every rotation, since the brute-force checks try no others. The order is free: results
// built from it are sorted or only tested for a match.
constexpr std::array<Rotation, 4> kRotations = {Deg0, Deg90, DegMinus90, Deg180};

// Test name parts for the table rows: "T", "Rot180", "Entry2", "Free013" (the free directions).
std::string freeName(const FreeNeighbours& free) {
    std::string name = "Free";
    for (size_t direction = 0; direction < free.size(); ++direction) {
        if (free[direction]) {
            name += std::to_string(direction);
        }
    }
    // With nothing free the loop adds no digit, and a bare "Free" in a test name would be easy to
    // misread.
    return name == "Free" ? "FreeNone" : name;
}

// Every neighbourhood a growing room can see: the parent cell (entry side) is always claimed.
std::vector<std::pair<Side, FreeNeighbours>> reachableNeighbourhoods() {
    // Ends up with 32 cases: 4 entry sides, each with the 8 of 16 masks that leave the entry side
    // claimed.
    std::vector<std::pair<Side, FreeNeighbours>> cases;
    for (const Side entry : dungeon::kSides) {
        for (int mask = 0; mask < 16; ++mask) {
            FreeNeighbours free{};
            for (const Side side : dungeon::kSides) {
                // Bit n of the mask is the side with index n. Mask 5 frees +X and -X; it is
                // dropped for entry -X (index 2) but kept for entry +Z (index 1).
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
    // The entry is exempt because its cell holds the parent and is never free. For example, T at
    // Deg180 opens -X, -Z and +X: entered from -X with only +X free it fails, because -Z would
    // open onto a claimed cell.
    return std::all_of(doors.begin(), doors.end(),
                       [&](Side side) { return side == entry || free[dungeon::sideIndex(side)]; });
}

TEST(DungeonTables, SidesStepToTheirNeighboursAndBack) {
    const GridCell cell{3, -2};
    EXPECT_EQ(dungeon::stepCell(cell, PlusX), (GridCell{4, -2}));
    // A cell's second coordinate runs along Z, so +Z takes -2 to -1.
    EXPECT_EQ(dungeon::stepCell(cell, PlusZ), (GridCell{3, -1}));
    EXPECT_EQ(dungeon::stepCell(cell, MinusX), (GridCell{2, -2}));
    EXPECT_EQ(dungeon::stepCell(cell, MinusZ), (GridCell{3, -3}));
    for (const Side side : dungeon::kSides) {
        EXPECT_EQ(dungeon::stepCell(dungeon::stepCell(cell, side), dungeon::oppositeDirection(side)), cell)
            << "side " << index(side);
        EXPECT_EQ(dungeon::turnedSide(side, 4), side);
        // Turn counts wrap in both directions. In C++ -1 % 4 is -1, so a plain remainder would not
        // give the 3 that is needed here.
        EXPECT_EQ(dungeon::turnedSide(side, -1), dungeon::turnedSide(side, 3));
    }
}

// The walk through doorways that every layout check relies on: it follows doorways into rooms only, and
// finds nothing from a cell without a room.
TEST(DungeonTables, ReachableCellsFollowDoorwaysIntoRoomsOnly) {
    // An X room has a doorway on all four sides whatever its rotation, so none needs to be set.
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
    // The starting room counts as reached even when none of its doorways leads to another room.
    EXPECT_EQ(dungeon::reachableCells(rooms, {5, 5}), (std::set<GridCell>{{5, 5}}));
    EXPECT_TRUE(dungeon::reachableCells(rooms, {9, 9}).empty());
}

TEST(DungeonTables, RotationMovesDoorwaysAsTheYawRuleSays) {
    // +90 turns +X towards -Z: the L room's doorways +X and +Z end up on -Z and +X.
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::L, Deg90), (std::vector<Side>{MinusZ, PlusX}));
    // The opposite turn takes +X to +Z and +Z to -X. Results keep the order of the unrotated
    // doorways, here +X then +Z, and the vector comparison makes that order part of the check.
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::L, DegMinus90), (std::vector<Side>{PlusZ, MinusX}));
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::T, Deg180), (std::vector<Side>{MinusX, MinusZ, PlusX}));
    EXPECT_EQ(dungeon::rotatedDoorways(RoomType::DeadEnd, Deg0), (std::vector<Side>{PlusX}));
}

TEST(DungeonTables, DeadEndRotationFacesTheParent) {
    for (const Side entry : dungeon::kSides) {
        // Unrotated, a dead end opens towards +X. An entry on -Z therefore needs Deg90, the turn
        // that carries +X to -Z.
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
            // Equality works both ways: it catches a shape offered with no rotation that fits, and
            // a shape withheld although one does.
            EXPECT_EQ(allowed[s], fits) << "entry " << index(entry) << " shape " << s;
        }
    }
}

struct AllowedCase {
    FreeNeighbours free;
    Side entry;
    // In the order I, L, T, X.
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
        // GoogleTest needs unique names. Two rows with the same entry and free sides would clash,
        // since the expected flags are not part of the name.
        return "Entry" + std::to_string(index(info.param.entry)) + "_" + freeName(info.param.free);
    });

TEST(DungeonTables, CandidateRotationsAreExactlyTheFittingOnes) {
    for (const auto& [entry, free] : reachableNeighbourhoods()) {
        const auto allowed = dungeon::allowedShapes(free, entry);
        for (size_t s = 0; s < 4; ++s) {
            // Rotations are only checked for shapes that allowedShapes offers.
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
            // Sorting takes draw order out of this comparison; CandidateRotationOrder checks it
            // separately. A rotation listed twice still fails, because the lengths would differ.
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
    // Compared unsorted on purpose: rotations are drawn from this list, so the same set in another
    // order could change the dungeon a seed grows.
    EXPECT_EQ(dungeon::candidateRotations(c.shape, c.free, c.entry), c.expected);
}

// No single sort order reproduces these lists: L entered from -X has Deg180 before DegMinus90,
// while T entered from -Z has them the other way round. In that T row Deg0 is absent because an
// unrotated T opens +X, +Z and -X and has no doorway towards the parent.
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
        // The shape has to be in the name, because I, L and X all have a row with the same entry
        // and free sides.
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
            // Only fitting rotations are used, since the rule below holds for them alone. When no
            // doorway meets the entry, exitDirections returns nothing instead of the remaining
            // doorways, as a row of ExitOrder shows.
            for (const Rotation rotation : dungeon::candidateRotations(kShapes[s], free, entry)) {
                auto exits = dungeon::exitDirections(kShapes[s], rotation, entry);
                auto expected = dungeon::rotatedDoorways(kShapes[s], rotation);
                std::erase(expected, entry);
                // Exits come in queue order, not doorway order, so both lists are sorted before
                // they are compared.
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

// Queue order is not simply rotatedDoorways with the entry removed. T at Deg180 has doorways -X,
// -Z, +X, yet entered from +X it must give -Z before -X. The dead end in the last row yields no
// exits although its doorway faces +X, away from the entry.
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
        // Rotations can be negative and a minus sign is not valid in a GoogleTest name, so the
        // degrees go through nameFromNumber instead of std::to_string.
        return shapeName(info.param.shape) + "_Rot" +
               test::nameFromNumber(static_cast<float>(dungeon::degrees(info.param.rotation))) + "_Entry" +
               std::to_string(index(info.param.entry));
    });

struct DeadEndCase {
    size_t count;
    // One kind for each dead end, by position, so its size equals count.
    std::vector<RoomKind> expected;
};

class DeadEndPass : public testing::TestWithParam<DeadEndCase> {};

TEST_P(DeadEndPass, PlacesBossTreasureAndHealing) {
    EXPECT_EQ(dungeon::assignDeadEnds(GetParam().count), GetParam().expected);
}

constexpr auto P = RoomKind::Plain;
constexpr auto B = RoomKind::Boss;
constexpr auto Tr = RoomKind::Treasure;
constexpr auto H = RoomKind::Healing;

// The rows sit on both sides of each threshold: 3 dead ends give only a boss, 4 add a healing
// room, 6 still have no treasure and 7 do. The boss is last in every row. With 10 dead ends
// healing is at index 4, treasure at 7 and the boss at 9, which keeps the special rooms apart.
INSTANTIATE_TEST_SUITE_P(Counts, DeadEndPass,
                         testing::Values(DeadEndCase{1, {B}}, DeadEndCase{2, {P, B}},
                                         DeadEndCase{3, {P, P, B}}, DeadEndCase{4, {P, P, H, B}},
                                         DeadEndCase{6, {P, P, P, H, P, B}},
                                         DeadEndCase{7, {P, P, P, H, P, Tr, B}},
                                         DeadEndCase{10, {P, P, P, P, H, P, P, Tr, P, B}}),
                         [](const auto& info) { return std::to_string(info.param.count) + "DeadEnds"; });

} // namespace

} // namespace mirefell
