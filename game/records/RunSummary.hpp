#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mirefell {

// What one finished game amounts to: shown on the death and victory screens and kept in the records file.
// Damage is counted in points of a health bar of 100, the way the HUD shows it.
struct RunSummary {
    double seconds = 0.0; // time played: the game clock, which stands still while the game is paused
    std::int32_t enemiesKilled = 0;
    std::int32_t roomsSeen = 0;
    std::int32_t roomsTotal = 0;
    std::int32_t damageTaken = 0;
    std::int32_t damageHealed = 0;
    bool chestOpened = false;
    std::uint32_t seed = 0; // the layout seed: --seed plays the same dungeon again
    bool victory = false;

    bool operator==(const RunSummary&) const = default;
};

// A time as a clock shows it: "0:07", "4:32", "1:02:05" (whole seconds, rounded down: a run is never
// shown faster than it was).
std::string formatPlayTime(double seconds);

// The lines of the summary on the end screens, in order: time (with "new best" after a record
// victory), enemies, rooms, damage, the chest, and the seed with the option that plays
// the same dungeon again.
std::vector<std::string> summaryLines(const RunSummary& run, bool newBest);

} // namespace mirefell
