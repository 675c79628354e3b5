#pragma once

#include "actors/EnemyKind.hpp"

#include <span>
#include <string_view>

namespace mirefell {

// The game's enemy kinds: the rows of the table.
const EnemyKind& ghoulKind();
const EnemyKind& bossKind();

// Every kind the rooms can place, in the order their models load and their markers are looked for.
std::span<const EnemyKind* const> enemyKinds();

// The kind a room-model part places: the first kind whose spawn marker the name starts with; none for
// any other part.
const EnemyKind* enemyKindSpawnedBy(std::string_view partName);

} // namespace mirefell
