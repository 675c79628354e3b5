/*
 * Checks the way from a grid of rooms to the triangles of the map on the screen. fitMap chooses
 * the pixel size of a cell for a range of cells and a window, and cellCentre and worldOnMap place
 * things with that fit. rememberRoute turns the visited cells into what the player knows,
 * layoutMap makes sprites from it in window pixels, and mapVertices turns those into device
 * coordinates and sheet coordinates. Each test builds its own rooms and route, so none depends on
 * another having run.
 */
#include "map/MapLayout.hpp"
#include "camera/CameraMath.hpp"
#include "render/MapMesh.hpp"

#include "RoomFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace mirefell {

namespace {

// Spawn (0, 0) -> T junction (1, 0) -> boss (2, 0) east, I room (1, 1) south, treasure (1, 2) after it.
RoomMap treasureRouteRooms() {
    RoomMap rooms;
    rooms[{0, 0}] = test::makeRoom(RoomType::DeadEnd, 0, RoomKind::Spawn);
    rooms[{1, 0}] = test::makeRoom(RoomType::T, 0);
    rooms[{2, 0}] = test::makeRoom(RoomType::DeadEnd, 180, RoomKind::Boss);
    rooms[{1, 1}] = test::makeRoom(RoomType::I, 90);
    rooms[{1, 2}] = test::makeRoom(RoomType::DeadEnd, 90, RoomKind::Treasure);
    return rooms;
}

// Keeps the sprites' relative order and returns copies, so a caller may index the result, but
// should check its size first because a kind may be absent.
std::vector<MapSprite> spritesOf(const std::vector<MapSprite>& sprites, MapSpriteKind kind) {
    std::vector<MapSprite> out;
    std::ranges::copy_if(sprites, std::back_inserter(out),
                         [kind](const MapSprite& s) { return s.kind == kind; });
    return out;
}

TEST(MapFit, OneCellIsCentredAndCapped) {
    // A single cell could fill nearly the whole window, so the cap decides here: a fixed share of
    // 720, the window's shorter side. The cell's centre is the window's centre, half of 1280 and
    // half of 720.
    const MapFit fit = fitMap({0, 0}, {0, 0}, {1280.0f, 720.0f});
    EXPECT_FLOAT_EQ(fit.cellSize, kMapMaxCell * 720.0f);
    EXPECT_EQ(cellCentre(fit, {0, 0}), glm::vec2(640.0f, 360.0f));
}

TEST(MapFit, ManyCellsFillTheWidthInsideTheMargin) {
    // 10 x 3 cells on 640 x 360: the width decides, (640 - 2 * 21.6) / 11 pixels a cell.
    const MapFit fit = fitMap({-4, 2}, {5, 4}, {640.0f, 360.0f});
    // The divisor is one more than the ten columns, which leaves half a cell free on either side
    // inside the margin. That gives 596.8 / 11, about 54.25 pixels a cell. Columns -4 to 5 have
    // their middle at 0.5, so the first centre lies 4.5 cells left of 320, and row 3 is the middle
    // of rows 2 to 4.
    EXPECT_NEAR(fit.cellSize, (640.0f - 2.0f * kMapMargin * 360.0f) / 11.0f, 1e-4f);
    EXPECT_NEAR(cellCentre(fit, {-4, 2}).x, 640.0f / 2.0f - 4.5f * fit.cellSize, 1e-3f);
    EXPECT_NEAR(cellCentre(fit, {0, 3}).y, 180.0f, 1e-3f);
}

TEST(MapFit, AWindowWithoutAreaGetsNoCells) {
    // A window with no width, or with negative sides, must give exactly zero rather than a
    // negative or endless cell size.
    EXPECT_EQ(fitMap({0, 0}, {3, 3}, {0.0f, 720.0f}).cellSize, 0.0f);
    EXPECT_EQ(fitMap({0, 0}, {3, 3}, {-5.0f, -5.0f}).cellSize, 0.0f);
}

TEST(MapFit, WorldPositionsLandInTheirCells) {
    const MapFit fit = fitMap({0, 0}, {2, 2}, {800.0f, 600.0f});
    // Rooms are 15 units apart: x 15 is column 1 and z 30 is row 2. The height of 3 has no effect
    // on the map.
    EXPECT_EQ(worldOnMap(fit, {15.0f, 3.0f, 30.0f}), cellCentre(fit, {1, 2}));
    // Half a room east of the centre of (0, 0) is the border between (0, 0) and (1, 0).
    const glm::vec2 border = worldOnMap(fit, {7.5f, 0.0f, 0.0f});
    EXPECT_NEAR(border.x, (cellCentre(fit, {0, 0}).x + cellCentre(fit, {1, 0}).x) / 2.0f, 1e-3f);
}

struct FacingCase {
    std::string name;
    float yaw;
    float pitch;
    float expected;
};

class MapFacing : public testing::TestWithParam<FacingCase> {};

// Pitch must not leak into the result: looking down by 60 degrees shortens the horizontal part of
// the view direction but does not turn it. A yaw of 450 comes back as 90, because one full turn
// more is the same direction, while west comes back as -90 and not as 270.
TEST_P(MapFacing, FollowsTheCameraYaw) {
    const FacingCase& c = GetParam();
    EXPECT_NEAR(mapFacingDegrees(cameraOrientation(c.yaw, c.pitch)), c.expected, 1e-3f)
        << "yaw " << c.yaw << ", pitch " << c.pitch;
}

INSTANTIATE_TEST_SUITE_P(Yaws, MapFacing,
                         testing::Values(FacingCase{"North", 0.0f, 0.0f, 0.0f},
                                         FacingCase{"East", 90.0f, 0.0f, 90.0f},
                                         FacingCase{"WestLookingDown", -90.0f, -60.0f, -90.0f},
                                         FacingCase{"SouthEastLookingUp", 135.0f, 45.0f, 135.0f},
                                         FacingCase{"FullTurnWraps", 450.0f, 0.0f, 90.0f}),
                         [](const testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

TEST(MapLayout, ShowsVisitedRoomsTheirDoorwaysAndTheSeenBossRoom) {
    const RoomMap rooms = treasureRouteRooms();
    const std::vector<GridCell> route = {{0, 0}, {1, 0}};
    const MapMemory memory = rememberRoute(rooms, route);
    // x 15 puts the player in cell (1, 0), so the junction becomes the current room and the spawn
    // stays an ordinary visited one.
    const MapPlayer player{.position = {15.0f, 0.0f, 0.0f}, .facingDegrees = 30.0f};
    const auto sprites = layoutMap(rooms, memory, player, {640.0f, 360.0f});

    // ASSERT stops the test here if the list is empty, since front() and back() below need at
    // least one element. Drawn in list order, the panel lies under everything and the player's
    // arrow on top.
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites.front().kind, MapSpriteKind::Panel);
    EXPECT_EQ(sprites.back().kind, MapSpriteKind::Player);
    EXPECT_EQ(sprites.back().rotationDegrees, 30.0f);
    // The map spans the visited cells and the boss room; (1, 1) is only seen, not drawn.
    EXPECT_EQ(sprites.back().centre, cellCentre(fitMap({0, 0}, {2, 0}, {640.0f, 360.0f}), {1, 0}));

    // The room the player stands in is listed as CurrentRoom instead of Room, so two visited rooms
    // give one sprite of each kind.
    const auto rooms0 = spritesOf(sprites, MapSpriteKind::Room);
    ASSERT_EQ(rooms0.size(), 1u);
    const auto current = spritesOf(sprites, MapSpriteKind::CurrentRoom);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_LT(rooms0[0].centre.x, current[0].centre.x);
    EXPECT_EQ(rooms0[0].centre.y, current[0].centre.y);
    // One doorway of the spawn, three of the junction; none drawn for rooms only seen.
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::Doorway).size(), 4u);
    // The boss room has not been entered, yet it gets two sprites: its icon and the only SeenRoom
    // tile. The treasure room borders no visited room, so nothing of it may show.
    const auto boss = spritesOf(sprites, MapSpriteKind::Boss);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_GT(boss[0].centre.x, current[0].centre.x);
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::SeenRoom).size(), 1u);
    EXPECT_TRUE(spritesOf(sprites, MapSpriteKind::Treasure).empty());
}

// For an east doorway both ends are checked. The tile covers 0.64 of its cell, so half the tile's
// width divided by 0.64 is the distance to the cell's edge. In a cell of 100 pixels the tile ends
// 32 from the centre and the cell 50; the doorway must begin before 32 and end beyond 50.
TEST(MapLayout, DoorwaysLeaveTheirTileTowardsTheirSide) {
    const RoomMap rooms = treasureRouteRooms();
    const std::vector<GridCell> route = {{0, 0}};
    // The default player stands at the world's origin, which is the spawn's cell, so the only
    // visited tile is a CurrentRoom.
    const auto sprites = layoutMap(rooms, rememberRoute(rooms, route), {}, {800.0f, 600.0f});
    const auto doorways = spritesOf(sprites, MapSpriteKind::Doorway);
    const auto tile = spritesOf(sprites, MapSpriteKind::CurrentRoom);
    ASSERT_EQ(doorways.size(), 1u);
    ASSERT_EQ(tile.size(), 1u);
    EXPECT_GT(doorways[0].centre.x, tile[0].centre.x);
    EXPECT_FLOAT_EQ(doorways[0].centre.y, tile[0].centre.y);
    // It reaches past the tile's edge and the cell's edge, lying across the gap.
    EXPECT_GT(doorways[0].centre.x + doorways[0].size.x / 2.0f,
              tile[0].centre.x + tile[0].size.x * 0.5f / 0.64f);
    EXPECT_LT(doorways[0].centre.x - doorways[0].size.x / 2.0f, tile[0].centre.x + tile[0].size.x / 2.0f);
    EXPECT_GT(doorways[0].size.x, doorways[0].size.y);
}

TEST(MapLayout, TheWholeRouteShowsEveryRoomAndBothSpecialRooms) {
    const RoomMap rooms = treasureRouteRooms();
    // The treasure room is not on the route itself; visiting (1, 1) next to it is what makes it
    // seen. With the player in (1, 1), the five rooms split into two visited, one current and two
    // seen.
    const std::vector<GridCell> route = {{0, 0}, {1, 0}, {1, 1}};
    const auto sprites =
        layoutMap(rooms, rememberRoute(rooms, route), {{15.0f, 0.0f, 15.0f}, 180.0f}, {1280.0f, 720.0f});
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::Room).size(), 2u);
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::CurrentRoom).size(), 1u);
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::Boss).size(), 1u);
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::Treasure).size(), 1u);
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::SeenRoom).size(), 2u);
    EXPECT_TRUE(spritesOf(sprites, MapSpriteKind::Healing).empty());
}

// An empty `icon` means the map puts no mark on that kind of room.
struct IconCase {
    const char* name;
    RoomKind kind;
    std::optional<MapSpriteKind> icon;
};

class MapIcons : public testing::TestWithParam<IconCase> {};

// Each special room is marked with its own icon; the kinds the map does not mark get none, rather
// than borrowing another kind's.
TEST_P(MapIcons, EachMarkedKindHasItsOwnIcon) {
    EXPECT_EQ(mapIconOf(GetParam().kind), GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MapIcons,
                         testing::Values(IconCase{"Plain", RoomKind::Plain, std::nullopt},
                                         IconCase{"Spawn", RoomKind::Spawn, std::nullopt},
                                         IconCase{"Boss", RoomKind::Boss, MapSpriteKind::Boss},
                                         IconCase{"Treasure", RoomKind::Treasure, MapSpriteKind::Treasure},
                                         IconCase{"Healing", RoomKind::Healing, MapSpriteKind::Healing}),
                         [](const auto& info) { return std::string(info.param.name); });

// A room's kind, not its model, puts the icon on the map: a healing room whose model is an ordinary
// dead end's still shows the pool.
TEST(MapLayout, TheIconFollowsTheRoomsKind) {
    RoomMap rooms;
    rooms[{0, 0}] = test::makeRoom(RoomType::DeadEnd, 0, RoomKind::Spawn);
    Room healing = test::makeRoom(RoomType::DeadEnd, 180, "assets/models/rooms/dead_ends/a.obj", 1, 0);
    // Set by hand after the room is built from a model path, so that the kind and the model
    // disagree.
    healing.kind = RoomKind::Healing;
    rooms[{1, 0}] = healing;
    // Only the spawn is visited. The healing room is known through the spawn's east doorway, which
    // is enough for both a tile and an icon.
    const std::vector<GridCell> route = {{0, 0}};
    const auto sprites = layoutMap(rooms, rememberRoute(rooms, route), {}, {800.0f, 600.0f});
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::Healing).size(), 1u);
    EXPECT_EQ(spritesOf(sprites, MapSpriteKind::SeenRoom).size(), 1u);
}

struct WindowCase {
    std::string name;
    glm::vec2 window;
};

class MapInWindow : public testing::TestWithParam<WindowCase> {};

// A long corridor of visited rooms with the player at its far end: every corner of every sprite, the
// turned arrow's too, stays inside the window.
TEST_P(MapInWindow, EverySpriteFitsInside) {
    const WindowCase& c = GetParam();
    RoomMap rooms;
    std::vector<GridCell> route;
    // Sixteen columns and two rows of rooms, with the route taking one cell per column: row 0 for
    // even x, row 1 for odd x. Comparing the remainder with 0 also works for negative x, where -5
    // % 2 is -1 and still selects row 1.
    for (int32_t x = -6; x <= 9; ++x) {
        rooms[{x, 0}] = test::makeRoom(RoomType::I, 0);
        rooms[{x, 1}] = test::makeRoom(RoomType::I, 0);
        route.push_back({x, x % 2 == 0 ? 0 : 1});
    }
    // Puts the arrow 0.1 units short of the last column's outer edge, which is at 9 * 15 + 7.5. At
    // 45 degrees a square reaches about 1.41 times as far sideways as an upright one, so this is
    // the hardest place to keep inside.
    const MapPlayer player{.position = {9.0f * 15.0f + 7.4f, 0.0f, 7.4f}, .facingDegrees = 45.0f};
    const auto sprites = layoutMap(rooms, rememberRoute(rooms, route), player, c.window);
    const auto vertices = mapVertices(sprites, c.window);
    // Each sprite is two triangles of three vertices, with none shared. Checking the count first
    // keeps a dropped sprite from passing the bounds check unnoticed.
    ASSERT_EQ(vertices.size(), sprites.size() * 6);
    for (const UiVertex& v : vertices) {
        EXPECT_GE(v.position.x, -1.0f) << c.name;
        EXPECT_LE(v.position.x, 1.0f) << c.name;
        EXPECT_GE(v.position.y, -1.0f) << c.name;
        EXPECT_LE(v.position.y, 1.0f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MapInWindow,
                         testing::Values(WindowCase{"Wide1280x720", {1280.0f, 720.0f}},
                                         WindowCase{"Small640x360", {640.0f, 360.0f}},
                                         WindowCase{"Tall360x640", {360.0f, 640.0f}},
                                         WindowCase{"Square300", {300.0f, 300.0f}},
                                         WindowCase{"Tiny40x20", {40.0f, 20.0f}}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// Twice the triangle's area, from the cross product of two edges; callers use only the sign.
// Corners (0, 0), (1, 0), (0, 1) give +1, which is clockwise on the screen because y grows
// downwards here.
float signedArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    return (b.position.x - a.position.x) * (c.position.y - a.position.y) -
           (c.position.x - a.position.x) * (b.position.y - a.position.y);
}

TEST(MapMesh, CutsTheSpriteFromItsSheetRectAndPlacesItInDeviceCoordinates) {
    // In a window of 800 x 600 the sprite spans x 360 to 440 and y 120 to 180. Scaled to the range
    // -1 to 1 that is -0.1 to 0.1 across and -0.6 to -0.4 down, so the bottom edge has the larger
    // y. Sheet coordinates run downwards as well, which is why the bottom corner takes rect.y +
    // rect.height.
    const MapSprite sprite{MapSpriteKind::Boss, {400.0f, 150.0f}, {80.0f, 60.0f}};
    const auto v = mapVertices(std::span(&sprite, 1), {800.0f, 600.0f});
    ASSERT_EQ(v.size(), 6u);
    const SheetRect& rect = mapSpriteRect(MapSpriteKind::Boss);
    // Bottom-left corner first.
    EXPECT_FLOAT_EQ(v[0].position.x, -0.1f);
    EXPECT_FLOAT_EQ(v[0].position.y, 0.6f - 1.0f);
    EXPECT_FLOAT_EQ(v[2].position.x, 0.1f);
    EXPECT_FLOAT_EQ(v[2].position.y, 0.4f - 1.0f);
    EXPECT_FLOAT_EQ(v[0].uv.x, static_cast<float>(rect.x) / kSpriteSheetSize);
    EXPECT_FLOAT_EQ(v[0].uv.y, static_cast<float>(rect.y + rect.height) / kSpriteSheetSize);
    EXPECT_FLOAT_EQ(v[2].uv.x, static_cast<float>(rect.x + rect.width) / kSpriteSheetSize);
    EXPECT_FLOAT_EQ(v[2].uv.y, static_cast<float>(rect.y) / kSpriteSheetSize);
}

TEST(MapMesh, TurnsClockwiseAndKeepsTheHudWinding) {
    // Centred in a 200 x 200 window, a 20 pixel square has its corners at -0.1 and 0.1, so a
    // quarter turn only swaps corners. Vertex 4 is the top-left one before the turn.
    const MapSprite up{MapSpriteKind::Player, {100.0f, 100.0f}, {20.0f, 20.0f}, 0.0f};
    const MapSprite right{MapSpriteKind::Player, {100.0f, 100.0f}, {20.0f, 20.0f}, 90.0f};
    const auto a = mapVertices(std::span(&up, 1), {200.0f, 200.0f});
    const auto b = mapVertices(std::span(&right, 1), {200.0f, 200.0f});
    // The top-left corner (the arrow's upper side) turns to the top-right.
    EXPECT_NEAR(a[4].position.x, -0.1f, 1e-5f);
    EXPECT_NEAR(a[4].position.y, -0.1f, 1e-5f);
    EXPECT_NEAR(b[4].position.x, 0.1f, 1e-5f);
    EXPECT_NEAR(b[4].position.y, -0.1f, 1e-5f);
    // A quad from the HUD's own builder serves as the reference. A product above zero means both
    // triangles wind the same way, and each half is checked because one could be flipped alone;
    // with culling by winding, such a half would vanish.
    const auto quad = makeSpriteQuad({{0.0f, 0.0f}, {0.0f, 0.0f}, 0.3f, 1.0f, 0, 0, 1, 1, 1.0f});
    const float hudSign = signedArea(quad[0], quad[1], quad[2]);
    for (const auto* v : {&a, &b}) {
        EXPECT_GT(signedArea((*v)[0], (*v)[1], (*v)[2]) * hudSign, 0.0f);
        EXPECT_GT(signedArea((*v)[3], (*v)[4], (*v)[5]) * hudSign, 0.0f);
    }
}

TEST(MapMesh, NoWindowNoVertices) {
    // A sprite is passed in, so the empty result has to come from the window, whose zero size
    // could not be divided by.
    const MapSprite sprite{MapSpriteKind::Panel, {0.0f, 0.0f}, {1.0f, 1.0f}};
    EXPECT_TRUE(mapVertices(std::span(&sprite, 1), {0.0f, 0.0f}).empty());
}

} // namespace

} // namespace mirefell
