#include "flow/GameStatus.hpp"

void resetForNewGame(GameStatus& status) {
    status.playerHealth = 1.0f;
    status.gameOver = false;
    status.victory = false;
}
