// A game's summary gathered from its ticks: the clock stops with the game, kills and the chest come
// from the events, damage and healing from the health's drops and rises.
#include "records/RunTally.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

TEST(RunTally, GathersAGameFromItsTicks) {
    RunTally tally;
    tally.addTick({Footstep{}}, 0.5f, true, 1.0f);
    tally.addTick({PlayerHurt{}}, 0.25f, true, 0.7f);
    tally.addTick({EnemyDied{}, Healed{}}, 0.25f, true, 0.8f);
    tally.addTick({ChestOpened{}, EnemyDied{}}, 1.0f, true, 0.8f);
    tally.addTick({PlayerHurt{}}, 0.5f, true, 0.55f);
    EXPECT_EQ(tally.outcome(), std::nullopt);
    tally.addTick({EnemyDied{}, GameEnded{.victory = true}}, 0.5f, true, 0.55f);
    // After the end the clock stands still, and another end changes nothing.
    tally.addTick({GameEnded{.victory = false}}, 3.0f, false, 0.0f);
    EXPECT_EQ(tally.outcome(), true);
    const RunSummary run = tally.summary(4, 12, 99);
    EXPECT_DOUBLE_EQ(run.seconds, 3.0);
    EXPECT_EQ(run.enemiesKilled, 3);
    EXPECT_EQ(run.damageTaken, 30 + 25 + 55);
    EXPECT_EQ(run.damageHealed, 10);
    EXPECT_TRUE(run.chestOpened);
    EXPECT_TRUE(run.victory);
    EXPECT_EQ(run.roomsSeen, 4);
    EXPECT_EQ(run.roomsTotal, 12);
    EXPECT_EQ(run.seed, 99u);
}

TEST(RunTally, ADeathIsNoVictory) {
    RunTally tally;
    tally.addTick({PlayerHurt{}, GameEnded{.victory = false}}, 0.1f, true, 0.0f);
    EXPECT_EQ(tally.outcome(), false);
    const RunSummary run = tally.summary(1, 9, 5);
    EXPECT_FALSE(run.victory);
    EXPECT_FALSE(run.chestOpened);
    EXPECT_EQ(run.damageTaken, 100);
}

} // namespace

} // namespace mirefell
