/*
 * Holds the enemy rows as constants that live for the whole program, so references to them and the
 * pointers brains keep never dangle.
 */
#include "actors/EnemyKinds.hpp"

namespace mirefell {

namespace {

constexpr EnemyKind kGhoul{.name = "ghoul", .deathSound = "enemy_death", .deathWinsGame = false};
constexpr EnemyKind kBoss{.name = "boss", .deathSound = "boss_death", .deathWinsGame = true};

} // namespace

const EnemyKind& ghoulKind() {
    return kGhoul;
}

const EnemyKind& bossKind() {
    return kBoss;
}

const EnemyKind& enemyKindOf(bool boss) {
    return boss ? kBoss : kGhoul;
}

} // namespace mirefell
