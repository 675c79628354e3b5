#pragma once

#include "autoplay/BotView.hpp"
#include "dungeon/DungeonLayout.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mirefell {

// A line for the log: the bot's milestones, its warnings and its reason to give up.
struct Milestone {
    enum class Level { Info, Warning, Error };
    Level level = Level::Info;
    std::string text;
};

// What the bot tells the log about its games: rooms entered, enemies killed, the chest, healing, the end
// of each game, and the tally of games won and lost. It only watches; it decides nothing.
class GameChronicle {
public:
    void startGame();
    // Game time passes only while a game is played, not on the end screen.
    void advance(float dt) { mGameTime += dt; }
    // Rooms entered, and from the tick's events the enemies killed and the chest opened.
    void noteProgress(const BotView& view, const RoomMap& rooms);
    void noteHealed(float from, float to);
    // The victory or death line, counted.
    void endGame(const BotView& view);

    void say(Milestone::Level level, std::string text);
    std::vector<Milestone> takeMilestones();

    float gameTime() const { return mGameTime; }
    std::uint32_t wins() const { return mWins; }
    std::uint32_t deaths() const { return mDeaths; }
    std::uint32_t gamesFinished() const { return mWins + mDeaths; }

private:
    std::vector<Milestone> mMilestones;
    std::uint32_t mWins = 0;
    std::uint32_t mDeaths = 0;

    // One game.
    float mGameTime = 0.0f;
    std::optional<GridCell> mCell;
    std::set<GridCell> mVisited;
    std::uint32_t mKills = 0;
    bool mChestLogged = false;
};

// "(x, y)": how the bot's lines name a room.
std::string cellText(GridCell cell);
// The layout cell a world position stands in.
GridCell cellOf(const glm::vec3& position);

} // namespace mirefell
