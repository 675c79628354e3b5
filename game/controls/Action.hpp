#pragma once

#include <span>
#include <string_view>

namespace mirefell {

// What the player asks the game for with a key or a gamepad button. The keys that only serve the
// developer (free flight, the view flag, the debug view) and the engine's own (Escape, F11) are fixed
// and not actions.
enum class Action {
    Forward,
    Back,
    Left,
    Right,
    Swing,
    Interact,    // open the chest
    Map,         // show or hide the dungeon map
    Confirm,     // a new dungeon after the end of a game
    Pause,       // the menu
    ReleaseMouse // let go of the mouse, or take it again
};

// Every action once, in the order the Controls screen and the documentation list them.
std::span<const Action> allActions();
// What the action does, for the Controls screen and the hints ("Open the chest").
std::string_view actionLabel(Action action);
// The action's part of its config.txt keys: bind_NAME and pad_bind_NAME ("forward", "release_mouse").
std::string_view actionConfigName(Action action);

} // namespace mirefell
