#pragma once

#include "autoplay/BotCommand.hpp"
#include "autoplay/BotView.hpp"

#include <functional>

namespace mirefell {

// How the bot fights one enemy under the game's rules: an enemy that was hit stays staggered, and
// immune, until the player steps back past its stop distance and it has been knocked back for a
// moment; an attack that winds up resolves only if the player is still in range. So the bot closes in,
// swings, steps back to break the stagger, and steps out of range just before a wind-up ends.
namespace autoplay {

struct CombatTuning {
    float reach = 1.9f;    // swing when the enemy's foot point is this close or closer
    float tooClose = 1.2f; // nearer than this the blade passes beyond the body: back off
    // Leave the attack range when the wind-up has this long to go: from a body's length away the way
    // out takes some 0.6 s against an enemy that follows, and a frame or two more on a slow machine.
    float dodgeLead = 1.0f;
    // An enemy whose blow reaches farther than `farReach` leaves more ground to cover.
    float dodgeLeadFar = 1.2f;
    float farReach = 4.0f;
    float aimOffset = -8.0f; // degrees added to the facing yaw: the blade hangs right of the view
};

// Keys that take the player out of the range of every enemy whose wind-up resolves within the dodge
// lead while the player stands within its range (plus a margin); the view keeps looking along `yaw`.
// False, and nothing pressed, when no attack is about to land. Used while fighting and while walking:
// an enemy hits through a wall as well, and one not being fought hits just as hard.
bool dodgeLandingAttacks(BotCommand& command, const BotView& view, float yaw,
                         const std::function<bool(glm::vec2)>& walkable, const CombatTuning& tuning = {});

// Some enemy's wind-up resolves within the dodge lead and the player stands near enough its range that
// walking on could carry it in: better wait until the blow has fallen.
bool attackPendingNearby(const BotView& view, const CombatTuning& tuning = {});

// One frame of the fight against `enemy` (the view's enemies are watched for wind-ups too; when the
// view lists none, `enemy` alone is). `walkable` tells where a step back may go (null: anywhere).
BotCommand fightStep(const BotView& view, const EnemyView& enemy,
                     const std::function<bool(glm::vec2)>& walkable, const CombatTuning& tuning = {});

} // namespace autoplay

} // namespace mirefell
