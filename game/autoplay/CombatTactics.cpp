#include "autoplay/CombatTactics.hpp"

#include "autoplay/Steering.hpp"

#include <algorithm>
#include <vector>

namespace mirefell {

namespace autoplay {

namespace {

// How far ahead a step back is checked for ground.
constexpr float kBackStep = 1.0f;
// How far a way out of a landing blow is looked along: enough to leave the range from close by.
constexpr float kEscapeLength = 2.5f;
// Margin past the stop distance and the attack range, so a frame of latency does not undo the step.
constexpr float kMargin = 0.4f;
// A staggered enemy is kept this much inside its aggro range.
constexpr float kAggroMargin = 1.0f;
// Beyond the margin, this much more is kept clear of a pending wind-up.
constexpr float kHoldBand = 2.0f;

float dodgeLeadFor(const EnemyView& enemy, const CombatTuning& tuning) {
    return enemy.attackRange > tuning.farReach ? tuning.dodgeLeadFar : tuning.dodgeLead;
}

} // namespace

bool dodgeLandingAttacks(BotCommand& command, const BotView& view, float yaw,
                         const std::function<bool(glm::vec2)>& walkable, const CombatTuning& tuning) {
    const glm::vec2 player{view.player.x, view.player.z};
    std::vector<Threat> landing;
    for (const EnemyView& other : view.enemies) {
        const float lead = dodgeLeadFor(other, tuning);
        if (!other.attacking || other.attackTimer > lead) {
            continue;
        }
        // Where it will stand when the blow falls if the player stays: it keeps chasing until its
        // stop distance.
        const glm::vec2 at{other.position.x, other.position.z};
        const float distance = glm::distance(player, at);
        const float then =
            std::max(std::min(distance, other.stopDistance), distance - other.speed * other.attackTimer);
        if (then <= other.attackRange + kMargin) {
            landing.push_back({at, other.attackRange + kMargin});
        }
    }
    if (landing.empty()) {
        return false;
    }
    command.faceYaw = yaw;
    pressKeysAwayFromAll(command, yaw, player, landing, kEscapeLength, walkable);
    return true;
}

bool attackPendingNearby(const BotView& view, const CombatTuning& tuning) {
    const glm::vec2 player{view.player.x, view.player.z};
    return std::ranges::any_of(view.enemies, [&](const EnemyView& other) {
        const float lead = dodgeLeadFor(other, tuning);
        const glm::vec2 at{other.position.x, other.position.z};
        return other.attacking && other.attackTimer <= lead &&
               glm::distance(player, at) <= other.attackRange + kHoldBand;
    });
}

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
    BotView alone;
    const BotView* watched = &view;
    if (view.enemies.empty()) {
        alone = view;
        alone.enemies = {enemy};
        watched = &alone;
    }
    if (dodgeLandingAttacks(command, *watched, yaw, walkable, tuning)) {
        return command;
    }
    if (attackPendingNearby(*watched, tuning)) {
        return command;
    }
    if (enemy.staggered) {
        // The stagger only wears off while the enemy moves, and it moves only beyond its stop distance
        // and while it still chases: knocked back out of its aggro range it would stay staggered for
        // ever, so the bot comes back within it.
        if (distance <= enemy.stopDistance + kMargin) {
            pressKeysAwayFrom(command, yaw, player, target, kBackStep, walkable);
        } else if (distance >= enemy.aggroRange - kAggroMargin) {
            command.forward = true;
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

} // namespace mirefell
