/*
 * Pins down the timed demo run: the route of cells through the dungeon, the camera pose along it,
 * the measured frames, the summary lines and the checksum of where the bodies end up. The pure
 * functions run mostly through tables of cases, each row becoming one named test. The Timedemo
 * object is driven call by call, with null as the first argument of beginFrame(), so no rendering
 * device is needed.
 */
#include "GamePasses.hpp"

#include "timedemo/Timedemo.hpp"
#include "timedemo/TimedemoRoute.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <format>
#include <string>
#include <vector>

namespace mirefell {

namespace {

// Directions 0..3 are +X, +Z, -X, -Z; a room's entry direction points back to its parent.
Room roomEnteredFrom(std::int32_t direction) {
    Room room;
    room.type = RoomType::I;
    room.entryDirection = static_cast<dungeon::Side>(direction);
    return room;
}

// Spawn at (0, 0); a branch three rooms long going +X; a branch two rooms long going +Z.
RoomMap branchingLayout() {
    RoomMap rooms;
    // (0, 0) points at (1, 0) and (1, 0) points back, so these two links form a loop. A walk
    // towards the parents has to end at the spawn cell.
    rooms[{0, 0}] = roomEnteredFrom(0);
    rooms[{1, 0}] = roomEnteredFrom(2);
    rooms[{2, 0}] = roomEnteredFrom(2);
    rooms[{3, 0}] = roomEnteredFrom(2);
    rooms[{0, 1}] = roomEnteredFrom(3);
    rooms[{0, 2}] = roomEnteredFrom(3);
    return rooms;
}

struct RouteCase {
    std::string name;
    RoomMap rooms;
    // Rooms wanted on the route, the spawn room included; the route is shorter when no branch goes
    // that deep.
    std::size_t roomCount;
    std::vector<GridCell> expected;
};

class TimedemoRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(TimedemoRoute, RunsFromTheSpawnRoomThroughConnectedRooms) {
    const RouteCase& c = GetParam();
    const std::vector<GridCell> route = timedemoRoute(c.rooms, c.roomCount);
    // Asserted, because the loop indexes the expected cells by the route's positions: a longer
    // route would read past their end.
    ASSERT_EQ(route.size(), c.expected.size()) << c.roomCount << " rooms wanted";
    for (std::size_t i = 0; i < route.size(); ++i) {
        EXPECT_EQ(route[i], c.expected[i])
            << "cell " << i << " is (" << route[i].x << ", " << route[i].y << ")";
    }
}

RoomMap withBrokenLink() {
    RoomMap rooms = branchingLayout();
    rooms[{5, 5}] = roomEnteredFrom(0); // points at (6, 5), which is not in the map
    return rooms;
}

// With 4 rooms wanted the route needs a cell three doorways from the spawn, and only (3, 0) is.
// With 9 wanted no cell is eight doorways away, so the deepest one, again (3, 0), ends the route.
// An empty map and a count of 0 both give an empty route.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedemoRoute,
    testing::Values(
        RouteCase{"NoRooms", {}, 4, {}}, RouteCase{"NoneWanted", branchingLayout(), 0, {}},
        RouteCase{"OnlyTheSpawnRoom", RoomMap{{{0, 0}, roomEnteredFrom(0)}}, 4, {{0, 0}}},
        RouteCase{"DeepEnoughBranch", branchingLayout(), 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        // (0, 2) is the first cell in order that lies two doorways deep.
        RouteCase{"StopsAtTheWantedCount", branchingLayout(), 3, {{0, 0}, {0, 1}, {0, 2}}},
        RouteCase{"ShallowDungeonGivesItsDeepest", branchingLayout(), 9, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        RouteCase{"BrokenLinkIsNoRoute", withBrokenLink(), 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

struct PoseCase {
    std::string name;
    std::vector<glm::vec3> points;
    float seconds;
    glm::vec3 position;
    float heading; // yaw without the sweep
};

class TimedemoPoseAt : public testing::TestWithParam<PoseCase> {};

// The speed is 5 units a second: 4 s is 20 units, the first leg of 15 and 5 more down the second,
// at (15, 0, -5). 60 s would be 300 units on a path of 30, so the pose stays at the last point.
TEST_P(TimedemoPoseAt, WalksThePointsAtTheSpeed) {
    const PoseCase& c = GetParam();
    const TimedemoPose pose = timedemoPose(c.points, 5.0f, c.seconds);
    EXPECT_NEAR(pose.position.x, c.position.x, 1e-4f) << c.seconds << " s";
    EXPECT_NEAR(pose.position.y, c.position.y, 1e-4f) << c.seconds << " s";
    EXPECT_NEAR(pose.position.z, c.position.z, 1e-4f) << c.seconds << " s";
    // The sweep is a bounded swing about the walking direction.
    EXPECT_LE(std::abs(pose.yawDegrees - c.heading), 35.0f + 1e-3f) << c.seconds << " s";
    EXPECT_GT(pose.pitchDegrees, -89.0f);
    EXPECT_LT(pose.pitchDegrees, 89.0f);
}

const std::vector<glm::vec3> kCorner{{0, 0, 0}, {15, 0, 0}, {15, 0, -15}};

// At 3 s the walk is exactly on the corner and still heads along the first leg. With one point or
// none there is no direction to walk, so the heading is 0.
INSTANTIATE_TEST_SUITE_P(Cases, TimedemoPoseAt,
                         testing::Values(PoseCase{"Start", kCorner, 0.0f, {0, 0, 0}, 90.0f},
                                         PoseCase{"AlongTheFirstLeg", kCorner, 1.0f, {5, 0, 0}, 90.0f},
                                         PoseCase{"AtTheCorner", kCorner, 3.0f, {15, 0, 0}, 90.0f},
                                         PoseCase{"AlongTheSecondLeg", kCorner, 4.0f, {15, 0, -5}, 0.0f},
                                         PoseCase{"StaysAtTheEnd", kCorner, 60.0f, {15, 0, -15}, 0.0f},
                                         PoseCase{"SinglePoint", {{3, 0, 4}}, 2.0f, {3, 0, 4}, 0.0f},
                                         PoseCase{"NoPoints", {}, 2.0f, {0, 0, 0}, 0.0f}),
                         [](const testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

TEST(TimedemoPoseAt, LooksAlongTheWalkAtTheStart) {
    const TimedemoPose pose = timedemoPose(kCorner, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(pose.yawDegrees, 90.0f); // down +X
}

// The frames sum to 500 ms, so the mean is 4 / 0.5 = 8 fps. Averaging each frame's own fps (10,
// 10, 5, 10) would give 8.75 instead.
TEST(TimedemoSummary, ReportsFramesFpsPercentilesAndEveryPass) {
    TimedemoResults results;
    results.frameMilliseconds = {100.0, 100.0, 200.0, 100.0};
    results.passes = test::gamePasses();
    // The median must not depend on the order of the samples: 10, 30, 20 gives 20. Passes left
    // without samples print a dash.
    results.passMilliseconds[0] = {10.0, 30.0, 20.0};
    results.passMilliseconds[test::kLightingPass] = {5.0};
    EXPECT_EQ(
        formatTimedemoSummary(results),
        "timedemo: 4 frames, 0.50 s, 8.00 fps mean, frame median 100.0 ms, p95 200.0 ms, gpu median ms: "
        "shadow 20.00, gbuffer -, ssao -, blur -, lighting 5.00, hud -, imgui -");
}

TEST(TimedemoSummary, SaysWhenTheDeviceHasNoTimestamps) {
    TimedemoResults results;
    results.frameMilliseconds = {50.0};
    results.gpuTimingAvailable = false;
    EXPECT_EQ(
        formatTimedemoSummary(results),
        "timedemo: 1 frames, 0.05 s, 20.00 fps mean, frame median 50.0 ms, p95 50.0 ms, gpu not available");
}

struct CpuSummaryCase {
    std::string name;
    std::vector<double> cpu;
    std::vector<double> cellChanges;
    std::string expected;
};

class TimedemoCpuSummary : public testing::TestWithParam<CpuSummaryCase> {};

TEST_P(TimedemoCpuSummary, ReportsTheFrameCpuTimeAndTheLongestCellChange) {
    const CpuSummaryCase& c = GetParam();
    TimedemoResults results;
    results.frameMilliseconds = {100.0, 100.0};
    results.cpuMilliseconds = c.cpu;
    results.cellChangeMilliseconds = c.cellChanges;
    EXPECT_EQ(formatTimedemoCpuSummary(results), c.expected);
    // The first line's fields stay as they were.
    EXPECT_EQ(formatTimedemoSummary(results).find("cpu"), std::string::npos);
}

// Sorted, the Measured times are 0.25, 0.5, 0.75, 2.0. The median is 0.50, the lower of the two
// middle values and not their mean of 0.625; the p95 is the largest. The longest cell change,
// 12.34, is cut to one decimal. Without samples a value prints as a dash, but the count still
// prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedemoCpuSummary,
    testing::Values(
        CpuSummaryCase{
            "Measured",
            {0.5, 0.25, 2.0, 0.75},
            {3.0, 12.34, 4.0},
            "timedemo cpu: update and record median 0.50 ms, p95 2.00 ms; 3 cell changes, longest 12.3 ms"},
        CpuSummaryCase{
            "NoCellChange",
            {0.4},
            {},
            "timedemo cpu: update and record median 0.40 ms, p95 0.40 ms; 0 cell changes, longest -"},
        CpuSummaryCase{"NothingMeasured",
                       {},
                       {},
                       "timedemo cpu: update and record median -, p95 -; 0 cell changes, longest -"}),
    [](const testing::TestParamInfo<CpuSummaryCase>& info) { return info.param.name; });

TEST(Timedemo, PairsEachMeasuredFrameWithTheCpuTimeOfTheFrameBefore) {
    Timedemo demo;
    // The first frame's interval is not measured, so the CPU time handed in with it is not kept either.
    demo.beginFrame(nullptr, 9.0);
    demo.beginFrame(nullptr, 1.0);
    // Without a CPU time the interval is still measured but adds no CPU sample, so the two lists
    // can differ in length.
    demo.beginFrame(nullptr);
    demo.beginFrame(nullptr, 3.0);
    EXPECT_EQ(demo.results().frameMilliseconds.size(), 3u);
    EXPECT_EQ(demo.results().cpuMilliseconds, (std::vector<double>{1.0, 3.0}));
}

TEST(Timedemo, KeepsCellChangesOnlyWhileItRuns) {
    Timedemo demo;
    demo.beginFrame(nullptr);
    demo.recordCellChange(7.0);
    // Reaching the end of the run closes the list: the 7.0 recorded before it stays, the 50.0
    // after it is dropped.
    while (!demo.finished()) {
        demo.beginFrame(nullptr);
    }
    demo.recordCellChange(50.0);
    EXPECT_EQ(demo.results().cellChangeMilliseconds, std::vector<double>{7.0});
}

TEST(Timedemo, MeasuresTheWantedFramesAtTheFixedStep) {
    Timedemo demo;
    float seconds = 0.0f;
    std::uint32_t calls = 0;
    while (!demo.finished()) {
        seconds = demo.beginFrame(nullptr);
        ++calls;
    }
    // The first call only starts the timing, so kFrames intervals take one call more.
    EXPECT_EQ(calls, Timedemo::kFrames + 1);
    EXPECT_EQ(demo.results().frameMilliseconds.size(), Timedemo::kFrames);
    // The demo's time counts steps, not real time: however fast these calls return, the last one
    // gives kFrames steps of kStep.
    EXPECT_FLOAT_EQ(seconds, static_cast<float>(Timedemo::kFrames) * Timedemo::kStep);
    EXPECT_FALSE(demo.results().gpuTimingAvailable);
    // True from the call that ends the run until the next beginFrame(), so asking once a frame
    // sees it once; finished() stays true.
    EXPECT_TRUE(demo.justFinished());
    // Frames the application runs after the last one are neither measured nor reported again.
    EXPECT_FLOAT_EQ(demo.beginFrame(nullptr), seconds);
    EXPECT_FALSE(demo.justFinished());
    EXPECT_TRUE(demo.finished());
    EXPECT_EQ(demo.results().frameMilliseconds.size(), Timedemo::kFrames);
}

// Two ends of a run that must not sum up alike: any body anywhere else, by as little as one step of
// the float, or the same bodies in another order (the player comes first, then the enemies in spawn
// order).
struct ChecksumCase {
    std::string name;
    std::vector<glm::vec3> first;
    std::vector<glm::vec3> second;
};

class TimedemoChecksum : public testing::TestWithParam<ChecksumCase> {};

TEST_P(TimedemoChecksum, TellsDifferentEndsApart) {
    const ChecksumCase& c = GetParam();
    EXPECT_NE(timedemoChecksum(c.first), timedemoChecksum(c.second));
    // A copy holds the same values at another address, so the sum may depend on the values alone.
    EXPECT_EQ(timedemoChecksum(c.first), timedemoChecksum(std::vector<glm::vec3>(c.first)));
}

const glm::vec3 kPlayer{12.5f, 0.05f, -3.25f};
const glm::vec3 kEnemy{14.0f, 0.0f, -1.0f};

// 12.5f and the next float above it differ by 2^-20, about 0.00000095, and the sum has to tell
// them apart. NegativeZero needs the sign bit to count: 0.0f and -0.0f compare equal as numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedemoChecksum,
    testing::Values(ChecksumCase{"PlayerMovedByOneUlp",
                                 {kPlayer, kEnemy},
                                 {{std::nextafter(kPlayer.x, 100.0f), kPlayer.y, kPlayer.z}, kEnemy}},
                    ChecksumCase{
                        "EnemyHigher", {kPlayer, kEnemy}, {kPlayer, kEnemy + glm::vec3(0.0f, 0.001f, 0.0f)}},
                    ChecksumCase{"EnemyMissing", {kPlayer, kEnemy}, {kPlayer}},
                    ChecksumCase{"AxesSwapped", {{1.0f, 2.0f, 3.0f}}, {{3.0f, 2.0f, 1.0f}}},
                    ChecksumCase{"OrderSwapped", {kPlayer, kEnemy}, {kEnemy, kPlayer}},
                    ChecksumCase{"NegativeZero", {{0.0f, 0.0f, 0.0f}}, {{-0.0f, 0.0f, 0.0f}}}),
    [](const testing::TestParamInfo<ChecksumCase>& info) { return info.param.name; });

TEST(TimedemoChecksum, LineNamesTheHashAndTheBodies) {
    const std::vector<glm::vec3> ends{kPlayer, kEnemy, kEnemy * 2.0f};
    EXPECT_EQ(formatTimedemoChecksum(ends),
              std::format("Timedemo checksum: {:08x} (the player and 2 enemies)", timedemoChecksum(ends)));
    // The text up to the hash is 19 characters and the zero-padded hash 8, so the rest starts at
    // 27. The player is not counted as an enemy.
    EXPECT_EQ(formatTimedemoChecksum(std::vector<glm::vec3>{kPlayer}).substr(27),
              " (the player and 0 enemies)");
    // FNV-1a of no bytes is its offset basis.
    EXPECT_EQ(timedemoChecksum({}), 2166136261u);
}

} // namespace

} // namespace mirefell
