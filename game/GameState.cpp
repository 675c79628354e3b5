/*
 * Stores the shared game state, whose start values already equal a fresh reset.
 */
#include "GameState.hpp"

float gPlayerHealth = 1.0f;
bool gGameOver = false;
bool gVictory = false;
bool gFreeFly = false;
bool gViewToggle = false;

void resetGameState() {
    gPlayerHealth = 1.0f;
    gGameOver = false;
    gVictory = false;
}
