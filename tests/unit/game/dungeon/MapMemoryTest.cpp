/*
 * Replays walks over one small fixed layout and compares two sets of cells: those entered and
 * those known about. A table row feeds its route to rememberRoute, and the resulting memory must
 * match the row's sets exactly, so a cell too many fails as surely as one too few. A separate test
 * drives visit and clear directly.
 */
#include "dungeon/MapMemory.hpp"

#include "RoomFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

// Spawn (0, 0) opens east into a T at (1, 0), whose other doorways lead east to the boss room (2, 0)
// and south into an I room (1, 1) that ends in the healing room (1, 2). The dead end at (0, 1) lies
// beside the spawn but opens only towards (0, 2), which holds no room.
RoomMap healingRouteRooms() {
    RoomMap rooms;
    // Turn 0 leaves a dead end open to the east, 90 opens it towards y - 1, -90 towards y + 1 and
    // 180 to the west. Changing a turn here changes which cells the table below expects to be
    // seen.
    rooms[{0, 0}] = test::makeRoom(RoomType::DeadEnd, 0, RoomKind::Spawn);
    rooms[{1, 0}] = test::makeRoom(RoomType::T, 0);
    rooms[{2, 0}] = test::makeRoom(RoomType::DeadEnd, 180, RoomKind::Boss);
    rooms[{1, 1}] = test::makeRoom(RoomType::I, 90);
    rooms[{1, 2}] = test::makeRoom(RoomType::DeadEnd, 90, RoomKind::Healing);
    rooms[{0, 1}] = test::makeRoom(RoomType::DeadEnd, -90);
    return rooms;
}

struct RouteCase {
    std::string name;
    std::vector<GridCell> route;
    std::set<GridCell> visited;
    // Holds the visited cells too, plus each room behind a doorway of a visited one. After the
    // spawn alone it is (0, 0) and (1, 0); (0, 1) touches the spawn but stays out, as no doorway
    // joins them.
    std::set<GridCell> seen;
};

class MapMemoryRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(MapMemoryRoute, KnowsVisitedCellsAndThoseBehindTheirDoorways) {
    const RouteCase& c = GetParam();
    const MapMemory memory = rememberRoute(healingRouteRooms(), c.route);
    EXPECT_EQ(memory.getVisited(), c.visited) << c.name;
    EXPECT_EQ(memory.getSeen(), c.seen) << c.name;
}

// GoogleTest takes the row's name as part of the test name, so it must be unique and made of
// letters, digits or underscores. The last row visits a cell without a room, which must leave even
// the visited set empty.
INSTANTIATE_TEST_SUITE_P(Routes, MapMemoryRoute,
                         testing::Values(RouteCase{"NoRoute", {}, {}, {}},
                                         RouteCase{"SpawnOnly", {{0, 0}}, {{0, 0}}, {{0, 0}, {1, 0}}},
                                         RouteCase{"IntoTheJunction",
                                                   {{0, 0}, {1, 0}},
                                                   {{0, 0}, {1, 0}},
                                                   {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
                                         RouteCase{"DownTheCorridor",
                                                   {{0, 0}, {1, 0}, {1, 1}},
                                                   {{0, 0}, {1, 0}, {1, 1}},
                                                   {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}},
                                         RouteCase{"BackAndForthCountsOnce",
                                                   {{0, 0}, {1, 0}, {0, 0}, {1, 0}},
                                                   {{0, 0}, {1, 0}},
                                                   {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
                                         // A doorway into a cell without a room shows nothing there.
                                         RouteCase{"DoorwayIntoNothing", {{0, 1}}, {{0, 1}}, {{0, 1}}},
                                         RouteCase{"OffTheLayout", {{7, -3}}, {}, {}}),
                         [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST(MapMemory, ClearForgetsEverything) {
    const RoomMap rooms = healingRouteRooms();
    MapMemory memory;
    memory.visit({0, 0}, rooms);
    // Both sets must hold something before the clear, or the emptiness checks after it would prove
    // nothing.
    ASSERT_TRUE(memory.isVisited({0, 0}));
    ASSERT_TRUE(memory.isSeen({1, 0}));
    memory.clear();
    EXPECT_TRUE(memory.getVisited().empty());
    EXPECT_TRUE(memory.getSeen().empty());
}

} // namespace

} // namespace mirefell
