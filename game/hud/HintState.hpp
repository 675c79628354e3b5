#pragma once

#include <string>
#include <vector>

namespace mirefell {

class Bindings;

// The first game's hints, each shown until the player has done what it says.
enum class Hint {
    Objective, // "Find and defeat the boss": until the player leaves the first room
    Walk,      // until the player has walked
    Look,      // until the player has turned the view
    Swing,     // until the sword has swung
    OpenChest, // while the player stands by the closed chest
    Map,       // until the map has been shown
    Menu,      // until the menu has been opened
};

// What the player has done so far, and whether a closed chest is in reach now.
struct HintFacts {
    bool walked = false;
    bool looked = false;
    bool swung = false;
    bool leftFirstRoom = false;
    bool mapShown = false;
    bool menuOpened = false;
    bool nearClosedChest = false;
};

// The hints to show for `facts`, in the order they are drawn from the top. The controls come one
// step at a time: walking and looking first, then the sword, then the map and the menu, so a new
// player never reads a wall of text; the chest's hint shows whenever the player stands by it closed.
std::vector<Hint> visibleHints(const HintFacts& facts);

// The hint's line with the keys the player has bound: "W A S D: walk", "E: open the chest".
std::string hintText(Hint hint, const Bindings& bindings);

} // namespace mirefell
