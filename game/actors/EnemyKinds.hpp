#pragma once

#include "actors/EnemyKind.hpp"

namespace mirefell {

// The kinds the dungeon spawns today: the ghoul and the boss, whose death wins the game.
const EnemyKind& ghoulKind();
const EnemyKind& bossKind();
// The row of an enemy still told apart by its boss flag.
const EnemyKind& enemyKindOf(bool boss);

} // namespace mirefell
