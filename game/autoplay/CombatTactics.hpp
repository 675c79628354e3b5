#pragma once

#include "autoplay/BotCommand.hpp"
#include "autoplay/BotView.hpp"

#include <functional>

// How the bot fights one enemy under the game's rules: an enemy that was hit stays staggered, and
// immune, until the player steps back past its stop distance and it has been knocked back for a
// moment; an attack that winds up resolves only if the player is still in range. So the bot closes in,
// swings, steps back to break the stagger, and steps out of range just before a wind-up ends.
namespace autoplay {

struct CombatTuning {
    float reach = 1.9f;     // swing when the enemy's foot point is this close or closer
    float tooClose = 1.2f;  // nearer than this the blade passes beyond the body: back off
    float dodgeLead = 0.7f; // leave the attack range when the wind-up has this long to go
    float dodgeLeadBoss = 1.0f;
    float aimOffset = -8.0f; // degrees added to the facing yaw: the blade hangs right of the view
};

// One frame of the fight against `enemy` (the view's enemies are watched for wind-ups too; when the
// view lists none, `enemy` alone is). `walkable` tells where a step back may go (null: anywhere).
BotCommand fightStep(const BotView& view, const EnemyView& enemy,
                     const std::function<bool(glm::vec2)>& walkable, const CombatTuning& tuning = {});

} // namespace autoplay
