#pragma once

#include <string_view>

namespace mirefell {

// How one kind of enemy behaves.
struct EnemyStats {
    float speed;          // chase speed, units per second
    float stopDistance;   // no movement when the player is this close or closer
    float aggroRange;     // starts chasing below this distance
    float attackRange;    // attacks land within this distance
    float damage;         // player health taken per hit
    float attackCooldown; // attack timer value after each attack
    float health;
};

// The body the physics world moves and the sword strikes: a capsule standing on its foot point, and a
// hurtbox of the same size.
struct EnemyCapsule {
    float radius;
    float height; // total, foot to crown
};

// How one kind of enemy moves its rigid parts: the legs' swing, the figure's drawn scale against the
// rig, the club's blow and the fall and sinking after death.
struct EnemyGait {
    float legSwing;    // radians to either side
    float scale;       // drawn size against the rig's model space
    float strikeTime;  // seconds of the club's swing down
    float recoverTime; // seconds back to where the next wind-up has the arm
    float fallTime;    // seconds of the fall after death
    float sinkStart;   // seconds after death when the body starts to sink
    float sinkTime;    // seconds of the sinking
    // Dead, fallen and sunk out of sight: the body may go.
    constexpr float deathTime() const { return sinkStart + sinkTime; }
};

// One kind of enemy as data: everything that tells a ghoul from the boss is a field of its row, so code
// asks the row and never "is this the boss?". A new kind is a new row and its assets.
struct EnemyKind {
    std::string_view name;        // in log lines and test names: "ghoul", "boss"
    std::string_view deathSound;  // the sound played where one dies ("enemy_death", "boss_death")
    bool deathWinsGame = false;   // killing it ends the game in victory
    std::string_view title;       // how the bot's log lines name one: "an enemy", "the boss"
    std::string_view spawnMarker; // the room-model part that places one: "EnemySpawner", "BossSpawner"
    std::string_view model;       // the OBJ of its rigid parts, one group per part of the rig
    bool glowingEyes = false;     // its eyes are drawn at full brightness whatever the light
    EnemyStats stats{};
    EnemyCapsule capsule{};
    EnemyGait gait{};
};

} // namespace mirefell
