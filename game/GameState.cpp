#include "GameState.hpp"

float gPlayerHealth = 1.0f;
bool gGameOver = false;
bool gVictory = false;
