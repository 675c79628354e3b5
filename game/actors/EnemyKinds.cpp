#include "actors/EnemyKinds.hpp"

#include <array>

namespace mirefell {

namespace {

// The club's blow and the death are timed alike for both kinds; only the walk and the size differ.
constexpr float kStrikeTime = 0.12f;
constexpr float kRecoverTime = 0.3f;
constexpr float kFallTime = 0.8f;
constexpr float kSinkStart = 1.2f;
constexpr float kSinkTime = 1.0f;

constexpr EnemyKind kGhoul{
    .name = "ghoul",
    .deathSound = "enemy_death",
    .deathWinsGame = false,
    .title = "an enemy",
    .spawnMarker = "EnemySpawner",
    .model = "assets/models/rooms/enemy.obj",
    .glowingEyes = false,
    .stats = {.speed = 3.0f,
              .stopDistance = 1.5f,
              .aggroRange = 7.5f,
              .attackRange = 3.0f,
              .damage = 0.1f,
              .attackCooldown = 2.0f,
              .health = 1.0f},
    .capsule = {.radius = 0.3f, .height = 2.0f},
    .gait = {.legSwing = 0.45f,
             .scale = 1.0f,
             .strikeTime = kStrikeTime,
             .recoverTime = kRecoverTime,
             .fallTime = kFallTime,
             .sinkStart = kSinkStart,
             .sinkTime = kSinkTime},
};

// Drawn half as large again, it lumbers (shorter swings at a slower pace), reaches farther and hits
// harder; killing it wins the game.
constexpr EnemyKind kBoss{
    .name = "boss",
    .deathSound = "boss_death",
    .deathWinsGame = true,
    .title = "the boss",
    .spawnMarker = "BossSpawner",
    .model = "assets/models/rooms/boss.obj",
    .glowingEyes = true,
    .stats = {.speed = 1.0f,
              .stopDistance = 3.0f,
              .aggroRange = 7.5f,
              .attackRange = 5.0f,
              .damage = 0.2f,
              .attackCooldown = 3.0f,
              .health = 4.0f},
    .capsule = {.radius = 0.45f, .height = 3.0f},
    .gait = {.legSwing = 0.3f,
             .scale = 1.5f,
             .strikeTime = kStrikeTime,
             .recoverTime = kRecoverTime,
             .fallTime = kFallTime,
             .sinkStart = kSinkStart,
             .sinkTime = kSinkTime},
};

constexpr std::array<const EnemyKind*, 2> kKinds{&kGhoul, &kBoss};

} // namespace

const EnemyKind& ghoulKind() {
    return kGhoul;
}

const EnemyKind& bossKind() {
    return kBoss;
}

std::span<const EnemyKind* const> enemyKinds() {
    return kKinds;
}

const EnemyKind* enemyKindSpawnedBy(std::string_view partName) {
    for (const EnemyKind* kind : kKinds) {
        if (partName.starts_with(kind->spawnMarker)) {
            return kind;
        }
    }
    return nullptr;
}

} // namespace mirefell
