#include "dungeon/RoomRules.hpp"

#include "TestNames.hpp"
#include "scene/Geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace mirefell {

namespace {

struct PartCase {
    const char* name;
    RoomPartKind kind;
};

class RoomPartNames : public testing::TestWithParam<PartCase> {};

// Matching is case-sensitive and starts at the first character: "Skylight" counts as Sky, while
// "MyEnemySpawner" and "enemySpawner" fall back to Static, as does an empty name.
TEST_P(RoomPartNames, FirstMatchingPrefixDecides) {
    EXPECT_EQ(classifyRoomPart(GetParam().name), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoomPartNames,
    testing::Values(PartCase{"EnemySpawner", RoomPartKind::EnemySpawner},
                    PartCase{"EnemySpawner.002", RoomPartKind::EnemySpawner},
                    PartCase{"MyEnemySpawner", RoomPartKind::Static},
                    PartCase{"enemySpawner", RoomPartKind::Static},
                    PartCase{"BossSpawner_Cube", RoomPartKind::EnemySpawner},
                    PartCase{"Chest", RoomPartKind::Chest}, PartCase{"ChestMarker.001", RoomPartKind::Chest},
                    PartCase{"Crate.004", RoomPartKind::Crate}, PartCase{"Plant.010", RoomPartKind::Plant},
                    PartCase{"Column", RoomPartKind::Column}, PartCase{"Garden_left", RoomPartKind::Garden},
                    PartCase{"Sky", RoomPartKind::Sky}, PartCase{"Skylight", RoomPartKind::Sky},
                    PartCase{"HealingPool", RoomPartKind::HealingPool},
                    PartCase{"Floor", RoomPartKind::Static}, PartCase{"Walls.001", RoomPartKind::Static},
                    PartCase{"", RoomPartKind::Static}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in test names. The index keeps
        // names unique and non-empty: "EnemySpawner.002" becomes "n1_EnemySpawner_002" and the
        // empty name "n16_". The cast matters because isalnum is undefined for negative char
        // values.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return "n" + std::to_string(info.index) + "_" + name;
    });

TEST(RoomRules, OnlySpawnersChestsAndPoolsWaitForTheFirstLoad) {
    const std::set<RoomPartKind> once{RoomPartKind::EnemySpawner, RoomPartKind::Chest,
                                      RoomPartKind::HealingPool};
    // Going through the other kinds as well makes sure that crates, plants, columns, gardens, sky
    // and static parts are not skipped in a populated room.
    for (auto kind : {RoomPartKind::EnemySpawner, RoomPartKind::Chest, RoomPartKind::Crate,
                      RoomPartKind::Plant, RoomPartKind::Column, RoomPartKind::Garden, RoomPartKind::Sky,
                      RoomPartKind::HealingPool, RoomPartKind::Static}) {
        EXPECT_EQ(isSkippedWhenPopulated(kind), once.contains(kind)) << static_cast<int>(kind);
    }
}

// Parts named as a room model's groups, without meshes.
std::vector<vesk::Model> partsNamed(std::initializer_list<const char*> names) {
    std::vector<vesk::Model> parts;
    for (const char* name : names) {
        parts.emplace_back(std::make_shared<vesk::Geometry>(name), nullptr);
    }
    return parts;
}

// The model's own Sky marker opens a room to the sky, whatever the file is called.
TEST(RoomRules, ARoomIsOpenToTheSkyByItsSkyMarker) {
    // One matching part is enough, wherever it stands in the list, and the prefix rule for part
    // names applies: "Skylight" opens the room, "MySky" and "sky" do not. A model without parts
    // counts as closed.
    EXPECT_TRUE(isOpenToSky(partsNamed({"Floor", "Walls", "Sky", "Plant.001"})));
    EXPECT_TRUE(isOpenToSky(partsNamed({"Skylight"})));
    EXPECT_FALSE(isOpenToSky(partsNamed({"Floor", "Walls", "Ceiling", "EnemySpawner.001"})));
    EXPECT_FALSE(isOpenToSky(partsNamed({"Floor", "MySky", "sky"})));
    EXPECT_FALSE(isOpenToSky({}));
}

struct CellCase {
    float x;
    float z;
    // The second component comes from z, not from the height.
    glm::ivec2 cell;
};

class CellRounding : public testing::TestWithParam<CellCase> {};

// Cells are 15 units wide and centred on multiples of 15, so borders lie at 7.5, 22.5 and so on.
// 22.5 / 15 = 1.5 gives 2 and -7.5 / 15 = -0.5 gives -1, where rounding halves upwards would give
// 0. The fixed height of 3 must have no influence.
TEST_P(CellRounding, RoundsHalfAwayFromZero) {
    EXPECT_EQ(cellOfPosition({GetParam().x, 3.0f, GetParam().z}), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Table, CellRounding,
                         testing::Values(CellCase{0.0f, 0.0f, {0, 0}}, CellCase{7.4f, 0.0f, {0, 0}},
                                         CellCase{7.5f, 0.0f, {1, 0}}, CellCase{7.6f, 0.0f, {1, 0}},
                                         CellCase{-7.4f, 0.0f, {0, 0}}, CellCase{-7.5f, 0.0f, {-1, 0}},
                                         CellCase{22.5f, -22.5f, {2, -2}}, CellCase{0.0f, 14.9f, {0, 1}},
                                         CellCase{-37.0f, 52.6f, {-2, 4}}),
                         [](const auto& info) {
                             return "X" + test::nameFromNumber(info.param.x) + "_Z" +
                                    test::nameFromNumber(info.param.z);
                         });

// The own cell and its four direct neighbours load; the cells two steps away, straight or
// diagonal, unload. Those 13 cells cover everything that was loaded around a direct neighbour, so
// a walk of one cell leaves no stale room behind.
TEST(RoomRules, NeighbourhoodStepsKeepTheDocumentedOrder) {
    using enum RoomAction;
    std::vector<std::pair<glm::ivec2, RoomAction>> expected{
        {{3, 4}, Load},   {{4, 4}, Load},   {{5, 4}, Unload}, {{2, 4}, Load},   {{1, 4}, Unload},
        {{3, 5}, Load},   {{3, 6}, Unload}, {{3, 3}, Load},   {{3, 2}, Unload}, {{4, 5}, Unload},
        {{4, 3}, Unload}, {{2, 5}, Unload}, {{2, 3}, Unload}};
    auto steps = neighbourhoodSteps({3, 4});
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].cell, expected[i].first) << i;
        EXPECT_EQ(steps[i].action, expected[i].second) << i;
    }
}

struct Grid {
    std::map<std::pair<int, int>, bool> loaded; // every room that exists, and whether it is loaded

    std::vector<RoomStep> moveTo(glm::ivec2 cell) {
        // The lookup has three answers: empty for a cell without a room, otherwise whether that
        // room is loaded. Only a room whose state differs from the wanted one yields a step.
        auto steps = dueRoomSteps(cell, [this](glm::ivec2 c) -> std::optional<bool> {
            auto it = loaded.find({c.x, c.y});
            if (it == loaded.end()) {
                return std::nullopt;
            }
            return it->second;
        });
        for (const auto& step : steps) {
            // Indexing would create a missing entry, so this relies on the steps naming existing
            // rooms only. The changes are made after the whole plan is known, and the lookup
            // therefore sees the state from before the move.
            loaded[{step.cell.x, step.cell.y}] = step.action == RoomAction::Load;
        }
        return steps;
    }
    std::set<std::pair<int, int>> loadedCells() const {
        std::set<std::pair<int, int>> cells;
        for (const auto& [cell, isLoaded] : loaded) {
            if (isLoaded) {
                cells.insert(cell);
            }
        }
        return cells;
    }
};

TEST(RoomRules, WalkingOneCellEastShiftsTheNeighbourhood) {
    Grid grid;
    // The 7 x 7 block holds every cell within two steps of both (0, 0) and (1, 0), so no step
    // drops out for want of a room.
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            grid.loaded[{x, y}] = false;
        }
    }
    grid.moveTo({0, 0});
    EXPECT_EQ(grid.loadedCells(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}));

    auto steps = grid.moveTo({1, 0});
    using enum RoomAction;
    // (1, 0) and (0, 0) are absent because they are loaded already, and (3, 0) because it was not
    // loaded in the first place.
    std::vector<std::pair<glm::ivec2, RoomAction>> expected{
        {{2, 0}, Load}, {{1, 1}, Load}, {{1, -1}, Load}, {{0, 1}, Unload}, {{0, -1}, Unload}};
    // (-1, 0) is two cells west of (1, 0): it goes in the (x-2) step, before the y neighbours.
    expected.insert(expected.begin() + 1, {{-1, 0}, Unload});
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].cell, expected[i].first) << i;
        EXPECT_EQ(steps[i].action, expected[i].second) << i;
    }
    EXPECT_EQ(grid.loadedCells(), (std::set<std::pair<int, int>>{{1, 0}, {2, 0}, {0, 0}, {1, 1}, {1, -1}}));
}

TEST(RoomRules, MissingRoomsAreNeverTouched) {
    Grid grid;
    grid.loaded[{0, 0}] = false;
    grid.loaded[{1, 0}] = false;
    // Of the five cells to load only two exist, hence two steps.
    auto steps = grid.moveTo({0, 0});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(grid.moveTo({0, 0}).empty()); // nothing missing the second time
    EXPECT_TRUE(grid.moveTo({7, 7}).empty()); // far away: nothing exists there, nothing unloads
}

TEST(RoomRules, CentroidIsTheMeanOfThePositions) {
    // An empty list has no mean; it must yield the origin rather than the result of a division by
    // zero.
    EXPECT_EQ(centroidOf({}), glm::vec3(0.0f));
    std::vector<glm::vec3> points{{1, 2, 3}, {3, 2, 1}, {2, 5, 2}};
    EXPECT_EQ(centroidOf(points), glm::vec3(2.0f, 3.0f, 2.0f));
}

// The point turns about the room's own origin and is then shifted by 15 units per cell. For cell
// (1, 0) at +90, (1, 0, 0) turns to (0, 0, -1) and moves to (15, 0, -1); moving first would swing
// it to (0, 0, -16).
TEST(RoomRules, RoomWorldPointTurnsThenMoves) {
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-5f; };
    using enum dungeon::Rotation;
    EXPECT_TRUE(near(roomWorldPoint({0, 0}, Deg0, {1, 2, 3}), {1, 2, 3}));
    // +90 turns +X towards -Z.
    EXPECT_TRUE(near(roomWorldPoint({1, 0}, Deg90, {1, 0, 0}), {15, 0, -1}));
    EXPECT_TRUE(near(roomWorldPoint({0, -2}, DegMinus90, {1, 0, 0}), {0, 0, -29}));
    EXPECT_TRUE(near(roomWorldPoint({-1, 1}, Deg180, {2, 1, 3}), {-17, 1, 12}));
}

TEST(RoomRules, CrateOrientationTurnsAboutAPositiveAxisFromFourDraws) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // Two generators with the same seed: one feeds the function, the other replays its draws
        // by hand.
        std::mt19937 random(seed), reference(seed);
        glm::quat q = randomCrateOrientation(random);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        glm::vec3 axis = glm::axis(q);
        // Close to w = 1 the turn is tiny and the axis recovered from the quaternion is poorly
        // defined, so its signs are checked only for turns above roughly 5 degrees.
        if (q.w < 0.999f) {
            EXPECT_GE(axis.x, -1e-5f);
            EXPECT_GE(axis.y, -1e-5f);
            EXPECT_GE(axis.z, -1e-5f);
        }
        // The rule, from the same seed: the first draw is the axis's z, the second its y, the third its x,
        // the fourth the turn in whole circles; each draw is the top 24 bits of one output.
        std::array<float, 4> draws{};
        for (float& draw : draws) {
            // The shift leaves 24 bits, which a float holds exactly, and dividing by 2^24 gives a
            // value from 0 up to but not including 1.
            draw = static_cast<float>(reference() >> 8) / 16777216.0f;
        }
        const glm::vec3 expectedAxis = glm::normalize(glm::vec3(draws[2], draws[1], draws[0]));
        const float expectedAngle = glm::radians(draws[3] * 360.0f);
        glm::quat expected = glm::angleAxis(expectedAngle, expectedAxis);
        if (glm::dot(q, expected) < 0.0f) {
            expected = -expected; // q and -q are the same turn
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q[i], expected[i], 1e-5f) << "seed " << seed << " component " << i;
        }
        // The next outputs agree only if both generators have advanced equally far; an extra or
        // missing draw would shift all later random results.
        EXPECT_EQ(random(), reference()) << "seed " << seed; // exactly four draws
    }
}

} // namespace

} // namespace mirefell
