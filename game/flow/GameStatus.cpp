/*
 * Rewrites three fields in place, so references to the record stay valid.
 */
#include "flow/GameStatus.hpp"

namespace mirefell {

void resetForNewGame(GameStatus& status) {
    status.playerHealth = 1.0f;
    status.gameOver = false;
    status.victory = false;
}

} // namespace mirefell
