/*
 * Turns what happens in the bot's games into log lines and tallies. Each tick's view is compared
 * with the cell last seen and its events are scanned, and the resulting lines queue up until
 * takeMilestones hands them over. Starting a game clears the clock, the visited rooms and the kill
 * count, while the win and death tallies and lines still queued carry on.
 */
#include "autoplay/GameChronicle.hpp"

#include "dungeon/RoomRules.hpp"

#include <format>
#include <utility>
#include <variant>

namespace mirefell {

std::string cellText(GridCell cell) {
    return std::format("({}, {})", cell.x, cell.y);
}

GridCell cellOf(const glm::vec3& position) {
    const glm::ivec2 c = cellOfPosition(position);
    return {c.x, c.y};
}

void GameChronicle::startGame() {
    mGameTime = 0.0f;
    mCell.reset();
    mVisited.clear();
    mKills = 0;
    mChestLogged = false;
}

void GameChronicle::say(Milestone::Level level, std::string text) {
    mMilestones.push_back({level, std::move(text)});
}

std::vector<Milestone> GameChronicle::takeMilestones() {
    // The exchange leaves an empty queue behind, so a line is handed out once.
    return std::exchange(mMilestones, {});
}

void GameChronicle::noteProgress(const BotView& view, const RoomMap& rooms) {
    const GridCell cell = cellOf(view.player);
    if (!mCell || *mCell != cell) {
        mCell = cell;
        // A cell outside the layout is remembered but not counted. The insert succeeds on the
        // first visit only, so coming back to a room logs nothing, and the count printed below
        // already includes this room.
        if (rooms.contains(cell) && mVisited.insert(cell).second) {
            say(Milestone::Level::Info,
                std::format("Autoplay: entered room {} ({} of {} rooms) at {:.1f} s, health {:.0f}%",
                            cellText(cell), mVisited.size(), rooms.size(), mGameTime, view.health * 100.0f));
        }
    }

    for (const GameEvent& event : view.events) {
        if (const auto* died = std::get_if<EnemyDied>(&event)) {
            ++mKills;
            // The room is the one the enemy died in, which need not be the player's.
            say(Milestone::Level::Info,
                std::format("Autoplay: enemy killed in room {}", cellText(cellOf(died->position))));
        } else if (std::holds_alternative<ChestOpened>(event) && !mChestLogged) {
            mChestLogged = true;
            say(Milestone::Level::Info,
                view.swordUpgraded ? "Autoplay: chest opened, sword upgraded" : "Autoplay: chest opened");
        }
    }
}

void GameChronicle::noteHealed(float from, float to) {
    say(Milestone::Level::Info,
        std::format("Autoplay: healed from {:.0f}% to {:.0f}%", from * 100.0f, to * 100.0f));
}

// Call this once per game: each call raises one of the two tallies that gamesFinished adds up.
void GameChronicle::endGame(const BotView& view) {
    if (view.victory) {
        ++mWins;
        say(Milestone::Level::Info, "Autoplay: boss killed");
        say(Milestone::Level::Info,
            std::format("Autoplay: victory after {:.1f} s of game time ({} enemies killed)", mGameTime,
                        mKills));
    } else {
        ++mDeaths;
        say(Milestone::Level::Info, std::format("Autoplay: death after {:.1f} s of game time in room {}",
                                                mGameTime, cellText(cellOf(view.player))));
    }
}

} // namespace mirefell
