#pragma once

#include "autoplay/BotCommand.hpp"
#include "autoplay/BotView.hpp"
#include "autoplay/GameChronicle.hpp"
#include "autoplay/NavGrid.hpp"
#include "autoplay/RouteWalker.hpp"
#include "dungeon/DungeonLayout.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mirefell {

// The bot's decisions, one frame at a time, from what it sees (BotView), the floor plan and the walkable
// grid around the player. It chooses a goal (fight the enemy at hand, heal at the pool when low, open
// the chest, kill the boss), walks the route of doorways towards it, fights by the stagger rules, and
// presses Enter on the end screen until the requested number of games is played. It keeps no pointer
// into the game and pushes nothing itself: the caller turns its commands into input.
class AutoplayBrain {
public:
    enum class Mode { Play, Idle };

    static constexpr float kEndScreenSeconds = 3.0f;    // the end screen stays up this long (game time)
    static constexpr float kHealBelow = 0.5f;           // health that sends the bot to the pool
    static constexpr float kHealedAt = 0.95f;           // health at which it leaves the pool
    static constexpr float kEngageDistance = 5.0f;      // an enemy this near and in sight is fought
    static constexpr float kEngageGoalDistance = 12.0f; // the enemy whose death wins, sought out
    // A fight without a single hit for this long is given up for a while: the bot walks on.
    static constexpr float kFightWithoutHitSeconds = 60.0f;
    static constexpr float kLeaveFoeSeconds = 15.0f;

    AutoplayBrain(Mode mode, std::uint32_t games);

    // One frame. `grid` is the walkable grid around the player, or null while there is none.
    BotCommand update(const BotView& view, const RoomMap& rooms, const NavGrid* grid);

    // Log lines produced since the last call.
    std::vector<Milestone> takeMilestones();
    // Set when the bot ran into something and wants the grid rebuilt from the world now.
    bool takeGridRequest();

    bool isDone() const { return mPhase == Phase::Done; }
    bool gaveUp() const { return mGaveUp; }
    std::uint32_t wins() const { return mChronicle.wins(); }
    std::uint32_t deaths() const { return mChronicle.deaths(); }
    std::uint32_t gamesFinished() const { return mChronicle.gamesFinished(); }

private:
    enum class Phase { Playing, EndScreen, Restarting, Done };
    enum class Goal { None, Chest, Heal, Boss, Hunt };

    void startGame();
    // The end screen and the restart after it; none while a game is being played.
    std::optional<BotCommand> betweenGames(const BotView& view);
    // Presses Enter until the next game is up; none once it is.
    std::optional<BotCommand> restart(const BotView& view);
    // Waits out the end screen, then asks for the next game or quits after the last.
    BotCommand leaveEndScreen();
    BotCommand playFrame(const BotView& view, const RoomMap& rooms, const NavGrid* grid);
    BotCommand play(const BotView& view, const RoomMap& rooms, const NavGrid* grid);
    // To the pool while health is low, and standing in it until healed; none when not healing.
    std::optional<BotCommand> seekHealing(const BotView& view, const RoomMap& rooms, const NavGrid* grid);
    // To the chest until it is open; none when there is no chest to open.
    std::optional<BotCommand> seekChest(const BotView& view, const RoomMap& rooms, const NavGrid* grid);
    BotCommand idle(const BotView& view, const RoomMap& rooms, const NavGrid* grid);
    BotCommand fight(const BotView& view, const EnemyView& enemy,
                     const std::function<bool(glm::vec2)>& walkable);
    const EnemyView* pickThreat(const BotView& view, const NavGrid* grid) const;
    // Walks towards `point` in `cell`; sets `mNoRoute` when no route is left.
    BotCommand walkTo(const BotView& view, const RoomMap& rooms, const NavGrid* grid, Goal goal,
                      GridCell cell, glm::vec3 point);
    void giveUpGoal(Goal goal, GridCell at);
    static const char* goalName(Goal goal);
    void say(Milestone::Level level, std::string text);

    Mode mMode;
    std::uint32_t mGames;
    Phase mPhase = Phase::Playing;
    bool mGaveUp = false;
    float mPhaseTime = 0.0f;
    GameChronicle mChronicle;
    RouteWalker mWalker;

    // One game.
    bool mSkipChest = false;
    bool mSkipHeal = false;
    bool mHealing = false;
    float mHealTime = 0.0f;
    float mHealFrom = 0.0f;
    float mUseCooldown = 0.0f;
    float mChestWait = 0.0f;
    float mPoolWait = 0.0f;
    float mPoolHealth = 0.0f;
    const void* mFoe = nullptr;
    float mFoeHealth = 0.0f;
    float mSinceHit = 0.0f;
    float mFoeIdle = 0.0f;                  // fighting the foe without hitting it
    std::map<const void*, float> mLeftFoes; // foes walked away from, and for how much longer
    float mReach = 1.9f;
};

} // namespace mirefell
