/*
 * Builds small NavGrids from triangles and discs and checks what can be walked, seen and reached
 * on them. The order is fixed: add the geometry, call finish() with the clearance to keep from
 * obstacles, then ask. Walking and paths respect that clearance, while lineClear() looks only at
 * the obstacles themselves. Points are (x, z) on the ground, so a path point's y is the world's z.
 */
#include "autoplay/NavGrid.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

// A 10 x 10 floor from (0, 0) to (10, 10) at y = 0, on a grid of 0.25.
NavGrid floorGrid() {
    // 40 cells of 0.25 make the 10 units of the floor. The grid is returned unfinished so that a
    // test can still add walls.
    NavGrid grid({0.0f, 0.0f}, 40, 40, 0.25f);
    grid.addTriangle({0, 0, 0}, {10, 0, 0}, {10, 0, 10});
    grid.addTriangle({0, 0, 0}, {10, 0, 10}, {0, 0, 10});
    return grid;
}

// A vertical wall along x = 5 from z = `from` to z = `to`, 3 units tall.
void addWall(NavGrid& grid, float from, float to) {
    grid.addTriangle({5, 0, from}, {5, 0, to}, {5, 3, to});
    grid.addTriangle({5, 0, from}, {5, 3, to}, {5, 3, from});
}

float pathLength(const std::vector<glm::vec2>& path) {
    float length = 0.0f;
    // Starts at the second point, so an empty path or a single point has length 0.
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += glm::distance(path[i - 1], path[i]);
    }
    return length;
}

TEST(NavGrid, OpenFloorIsOneStraightLine) {
    NavGrid grid = floorGrid();
    grid.finish(0.45f);
    const auto path = grid.findPath({1, 1}, {9, 8});
    // Just the start and the goal: the cells crossed on a clear line do not become waypoints.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path.back().x, 9.0f, 0.2f);
    EXPECT_NEAR(path.back().y, 8.0f, 0.2f);
}

TEST(NavGrid, WallIsWalkedAroundWithClearance) {
    NavGrid grid = floorGrid();
    addWall(grid, 0.0f, 7.0f);
    grid.finish(0.45f);
    EXPECT_FALSE(grid.isWalkable({5.0f, 3.0f}));
    EXPECT_FALSE(grid.isWalkable({5.4f, 3.0f})) << "inside the clearance";
    EXPECT_TRUE(grid.isWalkable({5.8f, 3.0f}));
    const auto path = grid.findPath({2, 2}, {8, 2});
    // Start, goal and at least one bend between them.
    ASSERT_GE(path.size(), 3u);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_TRUE(grid.lineWalkable(path[i - 1], path[i])) << "leg " << i;
    }
    // The straight line is only 6 long. Round the corner at (5, 7) it is at least 2 * sqrt(3 * 3 +
    // 5 * 5), about 11.7.
    EXPECT_GT(pathLength(path), 2.0f * 5.0f) << "it must go round the end of the wall at z = 7";
}

TEST(NavGrid, SightIsBlockedByWallsNotByClearance) {
    NavGrid grid = floorGrid();
    addWall(grid, 0.0f, 7.0f);
    grid.finish(0.45f);
    EXPECT_FALSE(grid.isWalkable({5.3f, 3.0f}));
    EXPECT_TRUE(grid.lineClear({8, 3}, {5.3f, 3.0f})) << "beside the wall, on this side of it";
    EXPECT_FALSE(grid.lineWalkable({8, 3}, {5.3f, 3.0f}));
    EXPECT_FALSE(grid.lineClear({8, 3}, {2, 3})) << "through the wall";
    EXPECT_TRUE(grid.lineClear({8, 8}, {2, 8})) << "past its end";
    EXPECT_TRUE(grid.lineClear({8, 8}, {20, 8})) << "off the grid nothing is known to block";
}

TEST(NavGrid, GapNarrowerThanTheCapsuleIsClosed) {
    NavGrid grid = floorGrid();
    addWall(grid, 0.0f, 4.6f);
    addWall(grid, 5.2f, 10.0f);
    grid.finish(0.45f);
    // The gap is 0.6 wide, but a clearance of 0.45 on both sides takes 0.9. The second grid's gap
    // of 3 leaves 2.1 to walk through.
    EXPECT_TRUE(grid.findPath({2, 5}, {8, 5}).empty());

    NavGrid wide = floorGrid();
    addWall(wide, 0.0f, 3.5f);
    addWall(wide, 6.5f, 10.0f);
    wide.finish(0.45f);
    EXPECT_FALSE(wide.findPath({2, 5}, {8, 5}).empty());
}

TEST(NavGrid, NoFloorIsNotWalkable) {
    NavGrid grid({0.0f, 0.0f}, 40, 40, 0.25f);
    grid.addTriangle({0, 0, 0}, {4, 0, 0}, {4, 0, 10});
    grid.addTriangle({0, 0, 0}, {4, 0, 10}, {0, 0, 10});
    grid.finish(0.45f);
    EXPECT_TRUE(grid.isWalkable({2, 5}));
    EXPECT_FALSE(grid.isWalkable({7, 5}));
    // The last argument limits how far an end may be moved to walkable ground. The floor stops at
    // x = 4, much more than 0.5 from the goal.
    EXPECT_TRUE(grid.findPath({2, 5}, {8, 5}, 0.5f).empty());
    EXPECT_FALSE(grid.isInside({-1, 5}));
    EXPECT_FALSE(grid.isWalkable({-1, 5}));
}

TEST(NavGrid, LowStepIsFloorAndTableHeightIsObstacle) {
    NavGrid grid = floorGrid();
    // A dais 0.2 high (climbable) and a table top 1.0 high, each 2 x 2.
    grid.addTriangle({1, 0.2f, 1}, {3, 0.2f, 1}, {3, 0.2f, 3});
    grid.addTriangle({1, 0.2f, 1}, {3, 0.2f, 3}, {1, 0.2f, 3});
    grid.addTriangle({6, 1.0f, 6}, {8, 1.0f, 6}, {8, 1.0f, 8});
    grid.addTriangle({6, 1.0f, 6}, {8, 1.0f, 8}, {6, 1.0f, 8});
    // A beam overhead at 2.5 blocks nothing.
    grid.addTriangle({0, 2.5f, 4}, {10, 2.5f, 4}, {10, 2.5f, 5});
    grid.finish(0.45f);
    EXPECT_TRUE(grid.isWalkable({2, 2}));
    EXPECT_FALSE(grid.isWalkable({7, 7}));
    // This point lies under the beam, which is high enough to walk beneath.
    EXPECT_TRUE(grid.isWalkable({5, 4.5f}));
}

TEST(NavGrid, DiscsBlockAndSnapping) {
    NavGrid grid = floorGrid();
    grid.addObstacleDisc({5, 5}, 1.0f);
    grid.finish(0.45f);
    EXPECT_FALSE(grid.isWalkable({5, 5}));
    // The disc's radius of 1 and the clearance block up to 1.45 from the centre: 1.1 is inside
    // that, 1.7 outside.
    EXPECT_FALSE(grid.isWalkable({6.1f, 5})) << "inside the clearance";
    EXPECT_TRUE(grid.isWalkable({6.7f, 5}));
    // The point is 0.9 from the centre, so the free ground about 0.55 further out is within the
    // search radius of 1.
    const auto near = grid.nearestWalkable({5.9f, 5}, 1.0f);
    ASSERT_TRUE(near);
    EXPECT_TRUE(grid.isWalkable(*near));
    EXPECT_FALSE(grid.nearestWalkable({5, 5}, 0.5f)) << "nothing walkable within half a unit of the centre";
    // A goal inside the disc is moved to its edge.
    const auto path = grid.findPath({1, 5}, {5, 5}, 2.0f);
    ASSERT_FALSE(path.empty());
    // The bound is looser than 1.45 to allow for the size of the cells, but still lies outside the
    // disc.
    EXPECT_GT(glm::distance(path.back(), glm::vec2(5, 5)), 1.1f);
}

} // namespace

} // namespace mirefell
