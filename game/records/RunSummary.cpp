/*
 * Words a finished run for the player, with formatPlayTime giving the time for the first of the
 * summary lines.
 */
#include "records/RunSummary.hpp"

#include <fmt/format.h>

#include <cmath>

namespace mirefell {

std::string formatPlayTime(double seconds) {
    // Tested before the cast, because converting NaN or infinity to an integer is undefined; those
    // and negative times show as "0:00".
    const auto whole = std::isfinite(seconds) && seconds > 0.0 ? static_cast<std::int64_t>(seconds) : 0;
    const std::int64_t hours = whole / 3600;
    // 3725 seconds are 62 whole minutes, of which 60 belong to the hour, so 2 remain and the
    // result is "1:02:05".
    const std::int64_t minutes = whole / 60 % 60;
    const std::int64_t rest = whole % 60;
    if (hours > 0) {
        return fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
    }
    return fmt::format("{}:{:02}", minutes, rest);
}

std::vector<std::string> summaryLines(const RunSummary& run, bool newBest) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Time {}{}", formatPlayTime(run.seconds), newBest ? " (new best)" : ""));
    lines.push_back(fmt::format("Enemies {}", run.enemiesKilled));
    lines.push_back(fmt::format("Rooms {} of {}", run.roomsSeen, run.roomsTotal));
    lines.push_back(fmt::format("Damage taken {}, healed {}", run.damageTaken, run.damageHealed));
    lines.push_back(run.chestOpened ? "Chest opened" : "Chest not opened");
    lines.push_back(fmt::format("Seed {} (play it again: --seed {})", run.seed, run.seed));
    return lines;
}

} // namespace mirefell
