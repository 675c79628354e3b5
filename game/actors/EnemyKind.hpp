#pragma once

#include <string_view>

namespace mirefell {

// One kind of enemy as data: everything that tells a ghoul from the boss is a field of its row, so code
// asks the row and never "is this the boss?". A new kind is a new row and its assets.
struct EnemyKind {
    std::string_view name;        // in log lines and test names: "ghoul", "boss"
    std::string_view deathSound;  // the sound played where one dies ("enemy_death", "boss_death")
    bool deathWinsGame = false;   // killing it ends the game in victory
};

} // namespace mirefell
