/*
 * Plays an AutoplayBrain frame by frame without a running game: a test fills in a BotView, passes
 * it to update() with a room map and sometimes a NavGrid, then checks the returned BotCommand.
 * Nothing carries out the commands, so the player and enemies stay put until the test edits the
 * view. The brain keeps timers, goals and counts from one update to the next, so the order and
 * number of updates are part of each case. What it has noticed comes out through takeMilestones(),
 * which hands over only the lines gathered since the previous take.
 */
#include "autoplay/AutoplayBrain.hpp"
#include "autoplay/Steering.hpp"

#include "RoomFixture.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

// Seconds that pass per update. The tests turn frame counts into time with it: 600 updates are a
// minute.
constexpr float kFrame = 0.1f;

// Takes the cell first so that a map reads as a list of positions; makeRoom wants it last.
Room room(int x, int y, RoomType type, int rotation, std::string_view path = "room.obj") {
    return test::makeRoom(type, rotation, path, x, y);
}

Room room(int x, int y, RoomType type, int rotation, RoomKind kind) {
    return test::makeRoom(type, rotation, kind, x, y);
}

// Spawn (0,0), an X room at (1,0) with the treasure room north of it, the healing room south of it
// and the boss room east of it.
RoomMap dungeonWithEverything() {
    // A dead end at rotation 0 opens to the east, so the rotations below turn each single doorway
    // towards the X room. Turning one of them cuts that room off.
    RoomMap rooms;
    for (Room r : {room(0, 0, RoomType::DeadEnd, 0, RoomKind::Spawn), room(1, 0, RoomType::X, 0),
                   room(1, 1, RoomType::DeadEnd, 90, RoomKind::Treasure),
                   room(1, -1, RoomType::DeadEnd, -90, RoomKind::Healing),
                   room(2, 0, RoomType::DeadEnd, 180, RoomKind::Boss)}) {
        // Keyed by the room's own cell, which lets a test erase or turn one room by its
        // coordinates.
        rooms[GridCell{r.x, r.y}] = r;
    }
    return rooms;
}

// Fields not set here keep BotView's defaults; a test changes only what its case is about.
BotView standing(glm::vec3 at) {
    BotView view;
    view.dt = kFrame;
    view.player = at;
    return view;
}

// Matches part of the text but the exact level, so a warning is not found by a search at the
// default Info level.
bool said(const std::vector<Milestone>& lines, std::string_view text,
          Milestone::Level level = Milestone::Level::Info) {
    return std::ranges::any_of(lines,
                               [&](const Milestone& m) { return m.level == level && m.text.contains(text); });
}

TEST(AutoplayBrain, EndScreensRestartUntilTheGamesArePlayedThenQuit) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 2);
    const RoomMap rooms = dungeonWithEverything();
    // Rooms are 15 units apart, so x = 30 is the middle of the boss room at (2, 0).
    BotView view = standing({30, 0, 0});
    // One frame of normal play first, so that the victory below arrives as a change.
    brain.update(view, rooms, nullptr);
    view.victory = true;
    BotCommand command = brain.update(view, rooms, nullptr);
    EXPECT_FALSE(command.moves());
    auto lines = brain.takeMilestones();
    EXPECT_TRUE(said(lines, "boss killed"));
    EXPECT_TRUE(said(lines, "victory after"));

    int frames = 0;
    // The limit of 1000 frames (100 s) ends the loop if the confirm never comes.
    while (!command.confirm && frames < 1000) {
        command = brain.update(view, rooms, nullptr);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, AutoplayBrain::kEndScreenSeconds, 0.25f)
        << "the victory screen stays up for a moment";
    EXPECT_TRUE(said(brain.takeMilestones(), "restart (game 2 of 2)"));

    // A fresh view also clears the victory flag, which is how the brain sees that play has begun
    // again.
    view = standing({0, 0, 0}); // the new game
    brain.update(view, rooms, nullptr);
    view.gameOver = true;
    brain.update(view, rooms, nullptr);
    EXPECT_TRUE(said(brain.takeMilestones(), "death after"));
    // Drops the confirm left over from the first loop. The frame count is not reset, so the limit
    // of 2000 covers both waits.
    command = {};
    while (!command.quit && frames < 2000) {
        command = brain.update(view, rooms, nullptr);
        EXPECT_FALSE(command.confirm) << "no third game";
        ++frames;
    }
    EXPECT_TRUE(command.quit);
    EXPECT_TRUE(brain.isDone());
    // Playing all the games asked for is a normal end; gaveUp() is kept apart for runs that stop
    // early.
    EXPECT_FALSE(brain.gaveUp());
    EXPECT_EQ(brain.wins(), 1u);
    EXPECT_EQ(brain.deaths(), 1u);
    EXPECT_TRUE(said(brain.takeMilestones(), "finished 2 games (1 won, 1 lost)"));
}

TEST(AutoplayBrain, NoticesRoomsKillsAndTheChest) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, 0});
    EnemyView enemy;
    // The address serves as a unique id. It is copied along with the enemy into the view, so the
    // brain can recognise the same enemy in later frames.
    enemy.id = &enemy;
    enemy.position = {18, 0, 0};
    view.enemies = {enemy};
    brain.update(view, rooms, nullptr);
    EXPECT_TRUE(said(brain.takeMilestones(), "entered room (1, 0)"));
    // An enemy that only leaves the view (its room unloaded) has not died; the death is an event.
    view.enemies.clear();
    brain.update(view, rooms, nullptr);
    EXPECT_FALSE(said(brain.takeMilestones(), "enemy killed"));
    view.events = {EnemyDied{.kind = nullptr, .position = {18, 0, 0}}};
    brain.update(view, rooms, nullptr);
    // The view is reused, so an event left in it would be delivered again with the next update.
    view.events.clear();
    EXPECT_TRUE(said(brain.takeMilestones(), "enemy killed in room (1, 0)"));

    // Beside the chest: E, and the upgrade is reported once.
    view.player = {15, 0, 14};
    view.chest = glm::vec3{15, 0, 15};
    const BotCommand command = brain.update(view, rooms, nullptr);
    EXPECT_TRUE(command.use);
    view.chestOpened = true;
    view.swordUpgraded = true;
    // The event and both flags stay in the view for two updates, to show that a repeat adds no
    // second line.
    view.events = {ChestOpened{.position = {15, 0, 15}}};
    brain.update(view, rooms, nullptr);
    brain.update(view, rooms, nullptr);
    const auto lines = brain.takeMilestones();
    // Counts the lines, since said() would also be content with two of them.
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const auto& m) { return m.text.contains("chest opened, sword upgraded"); }),
              1);
}

TEST(AutoplayBrain, GoesForTheChestThenTheBoss) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, 0});
    BotCommand command = brain.update(view, rooms, nullptr);
    ASSERT_TRUE(command.faceYaw);
    EXPECT_TRUE(command.forward);
    EXPECT_NEAR(*command.faceYaw, 180.0f, 1.0f) << "north (+Z) to the treasure room";
    // The upgrade alone strikes the chest off the goals; the treasure room is still on the map.
    view.swordUpgraded = true;
    command = brain.update(view, rooms, nullptr);
    ASSERT_TRUE(command.faceYaw);
    EXPECT_NEAR(*command.faceYaw, 90.0f, 1.0f) << "then east (+X) to the boss";
}

TEST(AutoplayBrain, LowHealthGoesToThePoolAndWaitsThere) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, 0});
    view.swordUpgraded = true;
    // Health is a fraction of the full amount, reported as a percentage in the milestone.
    view.health = 0.3f;
    BotCommand command = brain.update(view, rooms, nullptr);
    ASSERT_TRUE(command.faceYaw);
    // Compared as a difference because south is yaw 0, where 359.5 and -0.5 are almost the same
    // direction but far apart as numbers.
    EXPECT_NEAR(autoplay::yawDifference(*command.faceYaw, 0.0f), 0.0f, 1.0f) << "south (-Z) to the pool";
    // The middle of the healing room is z = -15, so this is 0.2 from it.
    view.player = {15, 0, -15.2f};
    command = brain.update(view, rooms, nullptr);
    EXPECT_FALSE(command.moves()) << "standing in the pool";
    // Healing counts as finished a little below full health. The 30% in the message is remembered
    // from the start of the visit.
    view.health = 0.96f;
    brain.update(view, rooms, nullptr);
    EXPECT_TRUE(said(brain.takeMilestones(), "healed from 30% to 96%"));
}

TEST(AutoplayBrain, FightsTheEnemyAtHand) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, 0});
    EnemyView enemy;
    enemy.id = &enemy;
    enemy.position = {15, 0, -1.5f};
    view.enemies = {enemy};
    const BotCommand command = brain.update(view, rooms, nullptr);
    EXPECT_TRUE(command.swing);
    ASSERT_TRUE(command.faceYaw);
    // The tolerance is wide because a fighter aims slightly beside the enemy, by CombatTuning's
    // aimOffset, to bring the blade onto it.
    EXPECT_NEAR(autoplay::yawDifference(*command.faceYaw, 0.0f), 0.0f, 10.0f);
}

// The keys' step on the ground, for a view looking along `yaw`.
glm::vec2 stepOf(const BotCommand& command, float yaw) {
    const glm::vec2 front = autoplay::groundFront(yaw);
    // A quarter turn of the front: at yaw 90 the front is (1, 0) and the right is (0, 1), which is
    // +Z. The second component of these vectors is the world's z.
    const glm::vec2 right{-front.y, front.x};
    // Opposite keys cancel out. A diagonal is not normalised, so its length is about 1.41.
    return front * static_cast<float>(int(command.forward) - int(command.back)) +
           right * static_cast<float>(int(command.right) - int(command.left));
}

TEST(AutoplayBrain, WalkingStepsOutOfALandingBlowFromBehindAWall) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    // On the way north to the chest a wall along z = 1 hides an enemy: out of sight, so not fought,
    // yet in range, and the wall stops nothing of its blow.
    NavGrid grid({0, -15}, 160, 160, 0.25f);
    // The grid's 160 cells of 0.25 span 40 units each way; these two triangles put floor under all
    // of it.
    grid.addTriangle({0, 0, -15}, {40, 0, -15}, {40, 0, 25});
    grid.addTriangle({0, 0, -15}, {40, 0, 25}, {0, 0, 25});
    // The wall runs from x = 5 to 25 and is 3 high, between the player at z = 0 and the enemy at z
    // = 2.5.
    grid.addTriangle({5, 0, 1}, {25, 0, 1}, {25, 3, 1});
    grid.addTriangle({5, 0, 1}, {25, 3, 1}, {5, 3, 1});
    // The player stands 1 unit from the wall, outside the clearance of 0.45, and so on walkable
    // ground.
    grid.finish(0.45f);
    BotView view = standing({15, 0, 0});
    EnemyView enemy;
    enemy.id = &enemy;
    enemy.position = {15, 0, 2.5f};
    enemy.attacking = true;
    // With 1.5 s left the blow is too far off to matter; the later 0.3 s is what makes the brain
    // step away.
    enemy.attackTimer = 1.5f;
    view.enemies = {enemy};
    BotCommand command = brain.update(view, rooms, &grid);
    EXPECT_FALSE(command.swing) << "not in sight: walked past";
    EXPECT_TRUE(command.moves());
    view.enemies[0].attackTimer = 0.3f;
    command = brain.update(view, rooms, &grid);
    EXPECT_FALSE(command.swing);
    ASSERT_TRUE(command.faceYaw);
    // Checks the resulting direction and not a certain key, as the keys depend on the yaw: facing
    // north, for instance, the back key gives (0, -1).
    EXPECT_LT(stepOf(command, *command.faceYaw).y, -0.5f) << "away from the enemy, to -z";
}

TEST(AutoplayBrain, AFightWithoutAHitForAMinuteIsLeftForAWhile) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, 0});
    // Leaves the boss as the only goal, so that walking on has one meaning.
    view.swordUpgraded = true;
    EnemyView enemy;
    enemy.id = &enemy;
    enemy.position = {15, 0, -1.5f};
    view.enemies = {enemy};
    BotCommand command;
    int frames = 0;
    // The cast truncates and the times add up in floats, so the checks keep five frames clear of
    // the limit on both sides.
    const int minute = static_cast<int>(AutoplayBrain::kFightWithoutHitSeconds / kFrame);
    for (; frames < minute - 5; ++frames) {
        command = brain.update(view, rooms, nullptr);
    }
    // This take also empties the list, so the warning found below must come from the ten frames in
    // between.
    EXPECT_FALSE(said(brain.takeMilestones(), "stuck", Milestone::Level::Warning));
    for (; frames < minute + 5; ++frames) {
        brain.update(view, rooms, nullptr);
    }
    EXPECT_TRUE(said(brain.takeMilestones(), "stuck for 60 s in room (1, 0) fighting an enemy in room (1, 0)",
                     Milestone::Level::Warning));
    command = brain.update(view, rooms, nullptr);
    EXPECT_FALSE(command.swing) << "walks on";
    EXPECT_TRUE(command.moves());
    // Runs just past the time for which the enemy is left alone.
    for (int frame = 0; frame < static_cast<int>(AutoplayBrain::kLeaveFoeSeconds / kFrame) + 5; ++frame) {
        command = brain.update(view, rooms, nullptr);
    }
    EXPECT_TRUE(command.swing || view.swinging) << "and fights it again later";
    // A hit starts the minute again.
    for (int frame = 0; frame < minute - 20; ++frame) {
        brain.update(view, rooms, nullptr);
    }
    // A hit is recognised by the enemy's health having dropped since the last frame.
    view.enemies[0].health = 0.75f;
    for (int frame = 0; frame < 30; ++frame) {
        brain.update(view, rooms, nullptr);
    }
    EXPECT_FALSE(said(brain.takeMilestones(), "stuck", Milestone::Level::Warning));
}

TEST(AutoplayBrain, IdleWalksUpToAnEnemyAndNeverFights) {
    AutoplayBrain brain(AutoplayBrain::Mode::Idle, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, 0});
    EnemyView enemy;
    enemy.id = &enemy;
    enemy.position = {15, 0, 5};
    view.enemies = {enemy};
    BotCommand command = brain.update(view, rooms, nullptr);
    EXPECT_TRUE(command.forward);
    EXPECT_FALSE(command.swing);
    view.enemies[0].position = {15, 0, 1.5f};
    // Ten seconds at close range, checked on each frame, so that a single late swing would also
    // fail.
    for (int frame = 0; frame < 100; ++frame) {
        command = brain.update(view, rooms, nullptr);
        EXPECT_FALSE(command.moves());
        EXPECT_FALSE(command.swing);
    }
}

TEST(AutoplayBrain, WaitsForThePlayerToLand) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    // The player is 4 units above the floor, as when dropping in at the start; there is a route,
    // but no key is pressed yet.
    const BotCommand command = brain.update(standing({0, 4.0f, 0}), dungeonWithEverything(), nullptr);
    EXPECT_FALSE(command.moves());
}

TEST(AutoplayBrain, UnreachableBossEndsTheGameWithAReason) {
    // Three games are asked for, yet the first dead end quits: giving up ends the whole run.
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 3);
    RoomMap rooms = dungeonWithEverything();
    // Without the treasure room the boss is the only goal left.
    rooms.erase(GridCell{1, 1});
    rooms[GridCell{2, 0}].rotation = dungeon::Rotation::Deg0; // the boss room's doorway now faces away
    const BotCommand command = brain.update(standing({15, 0, 0}), rooms, nullptr);
    EXPECT_TRUE(command.quit);
    EXPECT_TRUE(brain.gaveUp());
    EXPECT_TRUE(
        said(brain.takeMilestones(), "no route left to the boss from room (1, 0)", Milestone::Level::Error));
}

TEST(AutoplayBrain, StuckForAMinuteWarnsAndGivesUpWhenNoOtherRouteIsLeft) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    RoomMap rooms = dungeonWithEverything();
    rooms.erase(GridCell{1, 1});
    // The view never changes, so the brain sees keys pressed and no progress.
    BotView view = standing({3, 0, 0}); // in the spawn room, pressing against something forever
    view.swordUpgraded = true;
    BotCommand command;
    int frames = 0;
    std::vector<Milestone> lines;
    while (!command.quit && frames < 2000) {
        command = brain.update(view, rooms, nullptr);
        // Collected on each frame because a take removes the lines from the brain.
        for (auto& line : brain.takeMilestones()) {
            lines.push_back(line);
        }
        ++frames;
    }
    EXPECT_TRUE(command.quit);
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 60.0f, 1.0f);
    // The warning comes first and rules out the blocked way. The spawn room has just one doorway,
    // so no route is left and the error follows.
    EXPECT_TRUE(said(lines, "stuck for 60 s in room (0, 0) on the way to the boss in room (2, 0)",
                     Milestone::Level::Warning));
    EXPECT_TRUE(said(lines, "no route left to the boss", Milestone::Level::Error));
}

TEST(AutoplayBrain, PoolThatDoesNotHealAndChestThatDoesNotOpenAreGivenUp) {
    AutoplayBrain brain(AutoplayBrain::Mode::Play, 1);
    const RoomMap rooms = dungeonWithEverything();
    BotView view = standing({15, 0, -15.2f}); // in the pool
    view.swordUpgraded = true;
    view.health = 0.3f;
    std::vector<Milestone> lines;
    // Eight seconds, far less than the minute allowed for being stuck: waiting in a pool has its
    // own, shorter limit.
    for (int frame = 0; frame < 80; ++frame) {
        brain.update(view, rooms, nullptr);
        for (auto& line : brain.takeMilestones()) {
            lines.push_back(line);
        }
    }
    EXPECT_TRUE(said(lines, "cannot reach the healing pool", Milestone::Level::Warning));

    // A new brain, so that nothing given up at the pool carries over to the chest.
    AutoplayBrain opener(AutoplayBrain::Mode::Play, 1);
    BotView byChest = standing({15, 0, 14});
    byChest.chest = glm::vec3{15, 0, 15};
    lines.clear();
    // Fifteen seconds beside a chest that never reports being opened.
    for (int frame = 0; frame < 150; ++frame) {
        opener.update(byChest, rooms, nullptr);
        for (auto& line : opener.takeMilestones()) {
            lines.push_back(line);
        }
    }
    EXPECT_TRUE(said(lines, "cannot reach the chest", Milestone::Level::Warning));
    EXPECT_FALSE(opener.gaveUp()) << "the chest is optional; the game goes on";
}

} // namespace

} // namespace mirefell
