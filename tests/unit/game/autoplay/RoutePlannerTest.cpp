#include "autoplay/RoutePlanner.hpp"

#include "RoomFixture.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace mirefell {

// Readable cells in failure messages.
void PrintTo(const GridCell& cell, std::ostream* out) {
    *out << "(" << cell.x << ", " << cell.y << ")";
}

namespace {

Room room(int x, int y, RoomType type, int rotation, std::string_view path = "room.obj") {
    return test::makeRoom(type, rotation, path, x, y);
}

Room room(int x, int y, RoomType type, int rotation, RoomKind kind) {
    return test::makeRoom(type, rotation, kind, x, y);
}

void put(RoomMap& rooms, Room r) {
    rooms[GridCell{r.x, r.y}] = std::move(r);
}

// Spawn (0,0) -> X room (1,0) -> east (2,0) I room -> (3,0) boss; the X room also opens north to a
// T room at (1,1) whose east doorway leads to (2,1), an L room that turns south towards the I room's
// closed side, and (1,-1) is a dead end whose doorway faces away: adjacent but not connected.
RoomMap smallDungeon() {
    RoomMap rooms;
    put(rooms, room(0, 0, RoomType::DeadEnd, 0, RoomKind::Spawn));
    put(rooms, room(1, 0, RoomType::X, 0));
    put(rooms, room(2, 0, RoomType::I, 0));
    put(rooms, room(3, 0, RoomType::DeadEnd, 180, RoomKind::Boss));
    put(rooms, room(1, 1, RoomType::T, 180));      // doorways 2, 3, 0
    put(rooms, room(2, 1, RoomType::L, 180));      // L at 180: doorways 2 and 3
    put(rooms, room(1, -1, RoomType::DeadEnd, 0)); // doorway +X, not towards (1,0)
    return rooms;
}

TEST(RoutePlanner, DoorwaysMustFaceEachOther) {
    using enum dungeon::Side;
    const RoomMap rooms = smallDungeon();
    EXPECT_TRUE(autoplay::roomsConnected(rooms, {0, 0}, PlusX));
    EXPECT_TRUE(autoplay::roomsConnected(rooms, {1, 0}, MinusX));
    EXPECT_TRUE(autoplay::roomsConnected(rooms, {1, 0}, PlusZ));
    EXPECT_TRUE(autoplay::roomsConnected(rooms, {1, 1}, PlusX)) << "T's east doorway meets the L's west one";
    EXPECT_FALSE(autoplay::roomsConnected(rooms, {1, 0}, MinusZ))
        << "the dead end south opens east, not north";
    EXPECT_FALSE(autoplay::roomsConnected(rooms, {2, 0}, PlusZ)) << "an I room along X has no north doorway";
    EXPECT_FALSE(autoplay::roomsConnected(rooms, {0, 0}, MinusX)) << "no room there";
}

TEST(RoutePlanner, FewestRoomsThroughDoorways) {
    const RoomMap rooms = smallDungeon();
    const std::vector<GridCell> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(autoplay::planRoute(rooms, {0, 0}, {3, 0}), expected);
    EXPECT_EQ(autoplay::planRoute(rooms, {2, 0}, {2, 0}), (std::vector<GridCell>{{2, 0}}));
}

TEST(RoutePlanner, ClosedStepForcesAnotherRouteOrNone) {
    RoomMap rooms = smallDungeon();
    // An X room at (2,0) also opens north, towards the L room: two routes reach the boss.
    rooms[GridCell{2, 0}] = room(2, 0, RoomType::X, 0);
    const std::set<autoplay::CellStep> closed{{{1, 0}, {2, 0}}};
    const std::vector<GridCell> around{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}};
    EXPECT_EQ(autoplay::planRoute(rooms, {0, 0}, {3, 0}, closed), around);

    const std::set<autoplay::CellStep> both{{{1, 0}, {2, 0}}, {{2, 1}, {2, 0}}};
    EXPECT_TRUE(autoplay::planRoute(rooms, {0, 0}, {3, 0}, both).empty());
}

TEST(RoutePlanner, UnreachableOrMissingRoomsGiveNoRoute) {
    const RoomMap rooms = smallDungeon();
    EXPECT_TRUE(autoplay::planRoute(rooms, {0, 0}, {1, -1}).empty());
    EXPECT_TRUE(autoplay::planRoute(rooms, {0, 0}, {9, 9}).empty());
    EXPECT_TRUE(autoplay::planRoute(rooms, {9, 9}, {0, 0}).empty());
}

TEST(RoutePlanner, PointsAndSpecialRooms) {
    const RoomMap rooms = smallDungeon();
    EXPECT_EQ(autoplay::cellCentre({2, -1}), glm::vec3(30.0f, 0.0f, -15.0f));
    EXPECT_EQ(autoplay::doorwayPoint({0, 0}, {1, 0}), glm::vec3(7.5f, 0.0f, 0.0f));
    EXPECT_EQ(autoplay::doorwayPoint({1, 1}, {1, 0}), glm::vec3(15.0f, 0.0f, 7.5f));
    EXPECT_EQ(autoplay::findRoom(rooms, RoomKind::Boss), (GridCell{3, 0}));
    EXPECT_FALSE(autoplay::findRoom(rooms, RoomKind::Treasure));
}

// Every shipped dungeon of the seeds the bot is measured on: the boss, the chest and the pool can be
// reached from the spawn through doorways alone.
TEST(RoutePlanner, SpecialRoomsOfSeededDungeonsAreReachable) {
    const auto catalogue = dungeon::listRoomCatalogue();
    ASSERT_TRUE(catalogue) << catalogue.error();
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const RoomMap rooms = dungeon::generateDungeonLayout(*catalogue, seed).rooms;
        for (auto kind : {RoomKind::Boss, RoomKind::Treasure, RoomKind::Healing}) {
            const auto cell = autoplay::findRoom(rooms, kind);
            if (!cell) {
                EXPECT_NE(kind, RoomKind::Boss) << "seed " << seed << " has no boss room";
                continue;
            }
            EXPECT_FALSE(autoplay::planRoute(rooms, {0, 0}, *cell).empty())
                << "seed " << seed << ": " << dungeon::specialRoomPath(kind);
        }
    }
}

} // namespace

} // namespace mirefell
