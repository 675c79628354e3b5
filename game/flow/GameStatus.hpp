#pragma once

namespace mirefell {

// What the current game has come to, in one record that the session owns and hands by reference to
// whoever reads or changes it: the player and the enemies write it, the cameras, the HUD and the bot
// read it. It lives in a folder of its own so that every part of the game may include it without
// depending on the session that owns it.
struct GameStatus {
    float playerHealth = 1.0f; // the player's last published health, in [0, 1]
    bool gameOver = false;     // the player's health reached 0
    bool victory = false;      // the boss is dead
    bool freeFly = false;      // free-fly mode (key I)
    bool viewToggle = false;   // the first-person camera's view toggle (key O)

    // Lost or won: the world stands still and the keys wait for Enter.
    bool ended() const { return gameOver || victory; }
};

// A new game: full health, neither lost nor won. Free flight and the view toggle are kept, since the
// key that switches them only flips the flag.
void resetForNewGame(GameStatus& status);

} // namespace mirefell
