#include "autoplay/AutoplayBrain.hpp"

#include "autoplay/CombatTactics.hpp"
#include "autoplay/Steering.hpp"
#include "dungeon/RoomRules.hpp"

#include <format>

namespace mirefell {

namespace {

constexpr float kChestReach = 1.4f; // E opens the chest within 2 units; stay well inside
constexpr float kPoolReach = 0.8f;  // the pool heals within 1.15 of its centre
constexpr float kPoolDirect = 2.5f; // inside this, walk straight at the pool's centre
constexpr float kPoolGiveUpSeconds = 20.0f;
constexpr float kPoolNoHealSeconds = 5.0f;   // standing in the pool this long without healing: give up
constexpr float kChestGiveUpSeconds = 10.0f; // pressing E this long without the lid rising: give up
constexpr float kIdleStandDistance = 2.5f;   // the idle bot stops this near an enemy and waits
constexpr float kRestartRetrySeconds = 3.0f;
constexpr float kSettledHeight = 0.5f;
constexpr float kMissedSwingsSeconds = 8.0f; // fighting this long without a hit shortens the reach
constexpr float kShortestReach = 1.4f;
constexpr float kReachStep = 0.1f;

using autoplay::ground;

} // namespace

AutoplayBrain::AutoplayBrain(Mode mode, std::uint32_t games) : mMode(mode), mGames(games) {
    startGame();
}

void AutoplayBrain::say(Milestone::Level level, std::string text) {
    mChronicle.say(level, std::move(text));
}

std::vector<Milestone> AutoplayBrain::takeMilestones() {
    return mChronicle.takeMilestones();
}

bool AutoplayBrain::takeGridRequest() {
    return mWalker.takeGridRequest();
}

void AutoplayBrain::startGame() {
    mChronicle.startGame();
    mWalker.startGame();
    mSkipChest = false;
    mSkipHeal = false;
    mHealing = false;
    mHealTime = 0.0f;
    mUseCooldown = 0.0f;
    mChestWait = 0.0f;
    mPoolWait = 0.0f;
    mPoolHealth = 0.0f;
    mFoe = nullptr;
    mFoeIdle = 0.0f;
    mLeftFoes.clear();
}

BotCommand AutoplayBrain::update(const BotView& view, const RoomMap& rooms, const NavGrid* grid) {
    mPhaseTime += view.dt;
    if (auto command = betweenGames(view)) {
        return *command;
    }
    return playFrame(view, rooms, grid);
}

std::optional<BotCommand> AutoplayBrain::betweenGames(const BotView& view) {
    switch (mPhase) {
    case Phase::Done:
        return BotCommand{};
    case Phase::Restarting:
        return restart(view);
    case Phase::EndScreen:
        return leaveEndScreen();
    case Phase::Playing:
        break;
    }
    return std::nullopt;
}

std::optional<BotCommand> AutoplayBrain::restart(const BotView& view) {
    if (!view.gameOver && !view.victory) {
        startGame();
        mPhase = Phase::Playing;
        mPhaseTime = 0.0f;
        return std::nullopt;
    }
    BotCommand command;
    if (mPhaseTime >= kRestartRetrySeconds) {
        mPhaseTime = 0.0f;
        command.confirm = true;
    }
    return command;
}

BotCommand AutoplayBrain::leaveEndScreen() {
    BotCommand command;
    if (mPhaseTime < kEndScreenSeconds) {
        return command;
    }
    mPhaseTime = 0.0f;
    if (gamesFinished() >= mGames) {
        say(Milestone::Level::Info, std::format("Autoplay: finished {} games ({} won, {} lost); quitting",
                                                gamesFinished(), wins(), deaths()));
        mPhase = Phase::Done;
        command.quit = true;
    } else {
        say(Milestone::Level::Info,
            std::format("Autoplay: restart (game {} of {})", gamesFinished() + 1, mGames));
        mPhase = Phase::Restarting;
        command.confirm = true;
    }
    return command;
}

BotCommand AutoplayBrain::playFrame(const BotView& view, const RoomMap& rooms, const NavGrid* grid) {
    if (view.gameOver || view.victory) {
        mChronicle.endGame(view);
        mPhase = Phase::EndScreen;
        mPhaseTime = 0.0f;
        return {};
    }
    mChronicle.advance(view.dt);
    mUseCooldown = std::max(0.0f, mUseCooldown - view.dt);
    mChronicle.noteProgress(view, rooms);
    if (mHealing && view.health >= kHealedAt) {
        mHealing = false;
        mChronicle.noteHealed(mHealFrom, view.health);
    }
    if (view.player.y > kSettledHeight) {
        // A new player starts in the air and sinks to the floor; walking now would hit the lintel.
        mWalker.pause(ground(view.player));
        return {};
    }
    BotCommand command = mMode == Mode::Idle ? idle(view, rooms, grid) : play(view, rooms, grid);
    if (mGaveUp) {
        mPhase = Phase::Done;
        command = BotCommand{};
        command.quit = true;
    }
    return command;
}

const EnemyView* AutoplayBrain::pickThreat(const BotView& view, const NavGrid* grid) const {
    const EnemyView* best = nullptr;
    float bestDistance = 0.0f;
    for (const EnemyView& enemy : view.enemies) {
        if (mLeftFoes.contains(enemy.id)) {
            continue;
        }
        const float distance = glm::distance(ground(view.player), ground(enemy.position));
        const float engage = enemy.winsGame ? kEngageGoalDistance : kEngageDistance;
        if (distance > engage) {
            continue;
        }
        // Behind a wall it cannot be reached; it will come through the doorway. Only walls and props
        // hide it: one that stands close to a wall, where the player could not stand, is in sight.
        const bool inSight = grid == nullptr || distance < 2.0f ||
                             grid->lineClear(ground(view.player), ground(enemy.position));
        if (!inSight) {
            continue;
        }
        // Ordinary enemies first: they are quick and die in a few hits; the one that ends the game waits.
        const float score = distance + (enemy.winsGame ? 4.0f : 0.0f);
        if (best == nullptr || score < bestDistance) {
            best = &enemy;
            bestDistance = score;
        }
    }
    return best;
}

BotCommand AutoplayBrain::play(const BotView& view, const RoomMap& rooms, const NavGrid* grid) {
    auto walkable = [grid](glm::vec2 p) { return grid == nullptr || grid->isWalkable(p); };
    for (auto it = mLeftFoes.begin(); it != mLeftFoes.end();) {
        it = (it->second -= view.dt) <= 0.0f ? mLeftFoes.erase(it) : std::next(it);
    }
    if (const EnemyView* threat = pickThreat(view, grid)) {
        mWalker.pause(ground(view.player));
        return fight(view, *threat, walkable);
    }
    // Walking or healing past an enemy that is not fought (out of sight, or behind a wall, through
    // which it hits all the same): its landing blow is still stepped out of.
    if (BotCommand dodge; autoplay::dodgeLandingAttacks(dodge, view, view.yaw, walkable)) {
        mWalker.pause(ground(view.player));
        return dodge;
    }
    if (autoplay::attackPendingNearby(view)) {
        mWalker.pause(ground(view.player));
        return {};
    }
    if (auto command = seekHealing(view, rooms, grid)) {
        return *command;
    }
    if (auto command = seekChest(view, rooms, grid)) {
        return *command;
    }
    for (const EnemyView& enemy : view.enemies) {
        if (enemy.winsGame) {
            return walkTo(view, rooms, grid, Goal::Boss, cellOf(enemy.position), enemy.position);
        }
    }
    if (const auto bossRoom = autoplay::findRoom(rooms, RoomKind::Boss)) {
        return walkTo(view, rooms, grid, Goal::Boss, *bossRoom, autoplay::cellCentre(*bossRoom));
    }
    return {};
}

std::optional<BotCommand> AutoplayBrain::seekHealing(const BotView& view, const RoomMap& rooms,
                                                     const NavGrid* grid) {
    const auto healingRoom = autoplay::findRoom(rooms, RoomKind::Healing);
    if (!healingRoom || mSkipHeal) {
        return std::nullopt;
    }
    if (!mHealing && view.health < kHealBelow) {
        mHealing = true;
        mHealTime = 0.0f;
        mHealFrom = view.health;
    }
    if (!mHealing) {
        return std::nullopt;
    }
    const glm::vec3 pool = autoplay::cellCentre(*healingRoom);
    const float distance = glm::distance(ground(view.player), ground(pool));
    if (distance <= kPoolReach) {
        mWalker.pause(ground(view.player));
        // A pool that does not heal (out of its reach after all) must not hold the bot for ever.
        if (view.health > mPoolHealth) {
            mPoolHealth = view.health;
            mPoolWait = 0.0f;
        } else if ((mPoolWait += view.dt) > kPoolNoHealSeconds) {
            giveUpGoal(Goal::Heal, cellOf(view.player));
        }
        return BotCommand{};
    }
    mPoolHealth = view.health;
    mPoolWait = 0.0f;
    if (distance > kPoolDirect) {
        return walkTo(view, rooms, grid, Goal::Heal, *healingRoom, pool);
    }
    // The basin may show as an obstacle on the grid; the last steps go straight in.
    mHealTime += view.dt;
    if (mHealTime > kPoolGiveUpSeconds) {
        giveUpGoal(Goal::Heal, cellOf(view.player));
        return BotCommand{};
    }
    BotCommand command;
    command.faceYaw = autoplay::yawTowards(ground(pool) - ground(view.player));
    command.forward = true;
    return command;
}

std::optional<BotCommand> AutoplayBrain::seekChest(const BotView& view, const RoomMap& rooms,
                                                   const NavGrid* grid) {
    const auto treasureRoom = autoplay::findRoom(rooms, RoomKind::Treasure);
    if (!treasureRoom || view.swordUpgraded || view.chestOpened || mSkipChest) {
        return std::nullopt;
    }
    if (!view.chest) {
        return walkTo(view, rooms, grid, Goal::Chest, *treasureRoom, autoplay::cellCentre(*treasureRoom));
    }
    const float distance = glm::distance(ground(view.player), ground(*view.chest));
    if (distance > kChestReach) {
        return walkTo(view, rooms, grid, Goal::Chest, cellOf(*view.chest), *view.chest);
    }
    if ((mChestWait += view.dt) > kChestGiveUpSeconds) {
        giveUpGoal(Goal::Chest, cellOf(view.player));
        return BotCommand{};
    }
    BotCommand command;
    command.faceYaw = autoplay::yawTowards(ground(*view.chest) - ground(view.player));
    if (mUseCooldown <= 0.0f) {
        command.use = true;
        mUseCooldown = 0.5f;
    }
    mWalker.pause(ground(view.player));
    return command;
}

BotCommand AutoplayBrain::fight(const BotView& view, const EnemyView& enemy,
                                const std::function<bool(glm::vec2)>& walkable) {
    if (enemy.id != mFoe || enemy.health < mFoeHealth) {
        if (enemy.id != mFoe) {
            mReach = autoplay::CombatTuning{}.reach;
        }
        mFoe = enemy.id;
        mFoeHealth = enemy.health;
        mSinceHit = 0.0f;
        mFoeIdle = 0.0f;
    }
    mSinceHit += view.dt;
    // A fight that lands nothing for a minute is no progress either: leave that enemy for a while.
    if ((mFoeIdle += view.dt) >= kFightWithoutHitSeconds) {
        say(Milestone::Level::Warning,
            std::format("Autoplay: stuck for {:.0f} s in room {} fighting {} in room {} without a hit; "
                        "leaving it for {:.0f} s",
                        kFightWithoutHitSeconds, cellText(cellOf(view.player)), enemy.title,
                        cellText(cellOf(enemy.position)), kLeaveFoeSeconds));
        mLeftFoes[enemy.id] = kLeaveFoeSeconds;
        mFoe = nullptr;
        mFoeIdle = 0.0f;
        return {};
    }
    // Swings that keep missing mean the blade falls short of this enemy: close in further.
    if (mSinceHit >= kMissedSwingsSeconds) {
        mSinceHit = 0.0f;
        mReach = std::max(kShortestReach, mReach - kReachStep);
    }
    autoplay::CombatTuning tuning;
    tuning.reach = mReach;
    tuning.tooClose = std::min(tuning.tooClose, mReach - 0.3f);
    return autoplay::fightStep(view, enemy, walkable, tuning);
}

BotCommand AutoplayBrain::idle(const BotView& view, const RoomMap& rooms, const NavGrid* grid) {
    // Standing still at the spawn would never end the game: the idle bot walks up to the first enemy
    // it finds, then stands and lets it win.
    const EnemyView* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const EnemyView& enemy : view.enemies) {
        const float distance = glm::distance(ground(view.player), ground(enemy.position));
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &enemy;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr && nearestDistance <= kIdleStandDistance) {
        mWalker.pause(ground(view.player));
        BotCommand command;
        command.faceYaw = autoplay::yawTowards(ground(nearest->position) - ground(view.player));
        return command;
    }
    if (nearest != nullptr) {
        return walkTo(view, rooms, grid, Goal::Hunt, cellOf(nearest->position), nearest->position);
    }
    if (const auto bossRoom = autoplay::findRoom(rooms, RoomKind::Boss)) {
        return walkTo(view, rooms, grid, Goal::Hunt, *bossRoom, autoplay::cellCentre(*bossRoom));
    }
    return {};
}

void AutoplayBrain::giveUpGoal(Goal goal, GridCell at) {
    mWalker.drop();
    switch (goal) {
    case Goal::Chest:
        mSkipChest = true;
        say(Milestone::Level::Warning,
            std::format("Autoplay: cannot reach the chest from room {}; going on without it", cellText(at)));
        break;
    case Goal::Heal:
        mSkipHeal = true;
        mHealing = false;
        say(Milestone::Level::Warning,
            std::format("Autoplay: cannot reach the healing pool from room {}; going on without it",
                        cellText(at)));
        break;
    default:
        mGaveUp = true;
        say(Milestone::Level::Error,
            std::format("Autoplay: no route left to {} from room {}; ending the game after {:.1f} s",
                        goalName(goal), cellText(at), mChronicle.gameTime()));
        break;
    }
}

const char* AutoplayBrain::goalName(Goal goal) {
    switch (goal) {
    case Goal::Chest:
        return "the chest";
    case Goal::Heal:
        return "the healing pool";
    case Goal::Boss:
        return "the boss";
    case Goal::Hunt:
        return "the nearest enemy";
    case Goal::None:
        break;
    }
    return "nothing";
}

BotCommand AutoplayBrain::walkTo(const BotView& view, const RoomMap& rooms, const NavGrid* grid, Goal goal,
                                 GridCell cell, glm::vec3 point) {
    if (auto command = mWalker.walk(view, rooms, grid, goalName(goal), cell, point, mChronicle)) {
        return *command;
    }
    giveUpGoal(goal, cellOf(view.player));
    return {};
}

} // namespace mirefell
