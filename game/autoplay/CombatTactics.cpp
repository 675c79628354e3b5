#include "autoplay/CombatTactics.hpp"

#include "autoplay/Steering.hpp"

#include <vector>

namespace autoplay {

namespace {

// How far ahead a step back is checked for ground.
constexpr float kBackStep = 1.0f;
// Margin past the stop distance and the attack range, so a frame of latency does not undo the step.
constexpr float kMargin = 0.4f;
// Beyond the margin, this much more is kept clear of a pending wind-up.
constexpr float kHoldBand = 2.0f;

} // namespace

BotCommand fightStep(const BotView& view, const EnemyView& enemy,
                     const std::function<bool(glm::vec2)>& walkable, const CombatTuning& tuning) {
    BotCommand command;
    const glm::vec2 player{view.player.x, view.player.z};
    const glm::vec2 target{enemy.position.x, enemy.position.z};
    const glm::vec2 toEnemy = target - player;
    const float distance = glm::length(toEnemy);
    const float yaw = distance > 0.0f ? yawTowards(toEnemy) + tuning.aimOffset : view.yaw;
    command.faceYaw = yaw;

    // Any enemy whose wind-up is about to resolve with the player in its range is stepped away from,
    // not only the one being fought: leaving the range wastes the attack. Until it resolves the bot
    // stays out rather than walking straight back in.
    std::vector<EnemyView> watched = view.enemies;
    if (watched.empty()) {
        watched.push_back(enemy);
    }
    bool holdBack = false;
    for (const EnemyView& other : watched) {
        const float lead = other.boss ? tuning.dodgeLeadBoss : tuning.dodgeLead;
        if (!other.attacking || other.attackTimer > lead) {
            continue;
        }
        const glm::vec2 at{other.position.x, other.position.z};
        const float away = glm::distance(player, at);
        if (away <= other.attackRange + kMargin) {
            pressKeysAwayFrom(command, yaw, player, at, kBackStep, walkable);
            return command;
        }
        holdBack = holdBack || away <= other.attackRange + kHoldBand;
    }
    if (holdBack) {
        return command;
    }
    if (enemy.staggered) {
        // The stagger only wears off while the enemy moves, and it moves only beyond its stop distance.
        if (distance <= enemy.stopDistance + kMargin) {
            pressKeysAwayFrom(command, yaw, player, target, kBackStep, walkable);
        }
        return command;
    }
    if (distance > tuning.reach) {
        command.forward = true;
        return command;
    }
    if (distance < tuning.tooClose) {
        pressKeysAwayFrom(command, yaw, player, target, kBackStep, walkable);
    }
    command.swing = !view.swinging;
    return command;
}

} // namespace autoplay
