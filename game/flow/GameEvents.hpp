#pragma once

#include <glm/glm.hpp>

#include <variant>
#include <vector>

namespace mirefell {

class EnemyGameObject;
struct EnemyKind;

// What happened in the game, as values. An actor writes one into the tick's list and goes on; the
// sound, the fight feedback, the HUD, the log and the bot each read the list after the tick. A new
// moment is one more struct here, and one more case where a reader cares.

// A swing started; the upgraded sword swings heavier.
struct SwordSwung {
    bool upgraded = false;
};
// The blade met `enemy` (valid for the tick that reported it) at `point`; the enemy stood at
// `enemyPosition`.
struct BlowLanded {
    const EnemyGameObject* enemy = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 enemyPosition{0.0f};
};
// An enemy standing at `from` hit the player.
struct PlayerHurt {
    glm::vec3 from{0.0f};
};
// An enemy of `kind` died at `position`.
struct EnemyDied {
    const EnemyKind* kind = nullptr;
    glm::vec3 position{0.0f};
};
// The player's body covered another stride on foot.
struct Footstep {};
struct ChestOpened {
    glm::vec3 position{0.0f};
};
// The pool at `pool` healed the player this update; the shimmer goes on while this keeps coming.
struct Healed {
    glm::vec3 pool{0.0f};
};
// The game was won (the deciding enemy died) or lost (the player's health ran out).
struct GameEnded {
    bool victory = false;
};

using GameEvent =
    std::variant<SwordSwung, BlowLanded, PlayerHurt, EnemyDied, Footstep, ChestOpened, Healed, GameEnded>;
// One tick's events, in the order they happened.
using GameEvents = std::vector<GameEvent>;

} // namespace mirefell
