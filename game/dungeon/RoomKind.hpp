#pragma once

// What a room is for. The layout gives every room its kind; the game, the map and the asset generator
// read it from there (the generator builds without the game, so this header is plain C++).

namespace mirefell {

enum class RoomKind {
    Plain,    // a shaped room or a plain dead end, its model drawn from a folder
    Spawn,    // where the player starts
    Boss,     // the boss waits here; its death wins the game
    Treasure, // the chest with the sword's upgrade
    Healing,  // the pool that heals the player
};

} // namespace mirefell
