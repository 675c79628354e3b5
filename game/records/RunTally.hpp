#pragma once

#include "flow/GameEvents.hpp"
#include "records/RunSummary.hpp"

#include <cstdint>
#include <optional>

namespace mirefell {

// What makes up one game's summary, gathered tick by tick from the tick's events and the player's
// health: the game clock, the kills, the damage taken and healed, the chest. Pure, so a test can play
// a game to it event by event.
class RunTally {
public:
    // One tick of the game. `dt` counts while the game ran into the tick: the clock is the session's
    // tick, so a paused game (no tick) and an ended one add nothing. `health` is the player's after the
    // tick, in [0, 1]; each drop is damage taken and each rise is healing.
    void addTick(const GameEvents& events, float dt, bool wasRunning, float health);

    // The game's first end, as its GameEnded said: true a victory, false a death; none while it runs.
    // (A death undone by a healing pool still ended the game for its summary.)
    std::optional<bool> outcome() const { return mOutcome; }

    // The summary so far, with what the dungeon knows: the rooms seen of all and the layout's seed.
    RunSummary summary(std::int32_t roomsSeen, std::int32_t roomsTotal, std::uint32_t seed) const;

private:
    double mSeconds = 0.0;
    std::int32_t mKills = 0;
    float mTaken = 0.0f;
    float mHealed = 0.0f;
    float mHealth = 1.0f;
    bool mChestOpened = false;
    std::optional<bool> mOutcome;
};

} // namespace mirefell
