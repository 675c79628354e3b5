#pragma once

// Process-wide game state shared by the player, the enemies, the UI and the game flow.
extern float gPlayerHealth; // last published player health in [0, 1]
extern bool gGameOver;      // the player's health reached 0
extern bool gVictory;       // the boss is dead
extern bool gFreeFly;       // free-fly mode (key I)
extern bool gViewToggle;    // the first-person camera's view toggle (key O)

// A new game: full health, neither lost nor won. Free flight and the view toggle are kept.
void resetGameState();
