/*
 * Adds up one game tick by tick and hands the totals out as a RunSummary. Damage and healing are
 * not taken from events but from the change in health since the previous tick, so a hit and a heal
 * within one tick partly cancel out.
 */
#include "records/RunTally.hpp"

#include <cmath>
#include <variant>

namespace mirefell {

namespace {

// Health is a share of the bar; the summary counts points of a bar of 100, as the HUD shows it.
std::int32_t healthPoints(float share) {
    // Rounding happens only here, on the total, so small changes are not lost one by one.
    return static_cast<std::int32_t>(std::lround(share * 100.0f));
}

} // namespace

void RunTally::addTick(const GameEvents& events, float dt, bool wasRunning, float health) {
    if (wasRunning) {
        mSeconds += static_cast<double>(dt);
    }
    for (const GameEvent& event : events) {
        if (std::holds_alternative<EnemyDied>(event)) {
            ++mKills;
        } else if (std::holds_alternative<ChestOpened>(event)) {
            mChestOpened = true;
        } else if (const auto* ended = std::get_if<GameEnded>(&event); ended != nullptr && !mOutcome) {
            mOutcome = ended->victory;
        }
    }
    // Health going 1.0, 0.8, 0.9 adds 0.2 to mTaken and then 0.1 to mHealed, summed up as 20 and
    // 10 points.
    const float change = health - mHealth;
    if (change < 0.0f) {
        mTaken -= change;
    } else {
        mHealed += change;
    }
    mHealth = health;
}

RunSummary RunTally::summary(std::int32_t roomsSeen, std::int32_t roomsTotal, std::uint32_t seed) const {
    return RunSummary{
        .seconds = mSeconds,
        .enemiesKilled = mKills,
        .roomsSeen = roomsSeen,
        .roomsTotal = roomsTotal,
        .damageTaken = healthPoints(mTaken),
        .damageHealed = healthPoints(mHealed),
        .chestOpened = mChestOpened,
        .seed = seed,
        .victory = mOutcome.value_or(false),
    };
}

} // namespace mirefell
