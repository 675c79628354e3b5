/*
 * Decides which hints apply from plain facts, then words each one with the current key names.
 * Neither step keeps state, so the same facts and bindings give the same result, and the order of
 * the pushes is the order on screen.
 */
#include "hud/HintState.hpp"

#include "controls/Bindings.hpp"

#include <fmt/format.h>

namespace mirefell {

namespace {

// The key's name for a hint, or what the game's defaults say when the player unbound it.
std::string keyText(const Bindings& bindings, Action action, std::string_view unbound) {
    // An empty name gives way to the fallback: with the "?" that hintText passes, the map's line
    // reads "?: the map".
    const std::string name = bindings.keyName(action);
    return name.empty() ? std::string(unbound) : name;
}

} // namespace

std::vector<Hint> visibleHints(const HintFacts& facts) {
    std::vector<Hint> hints;
    if (!facts.leftFirstRoom) {
        hints.push_back(Hint::Objective);
    }
    if (!facts.walked) {
        hints.push_back(Hint::Walk);
    }
    if (!facts.looked) {
        hints.push_back(Hint::Look);
    }
    // Gates the later controls. With walking, looking and swinging done but the first room not yet
    // left, the list is Objective and Map; Menu waits for the map.
    const bool basicsDone = facts.walked && facts.looked;
    if (basicsDone && !facts.swung) {
        hints.push_back(Hint::Swing);
    }
    if (basicsDone && facts.swung && !facts.mapShown) {
        hints.push_back(Hint::Map);
    }
    if (basicsDone && facts.swung && facts.mapShown && !facts.menuOpened) {
        hints.push_back(Hint::Menu);
    }
    if (facts.nearClosedChest) {
        hints.push_back(Hint::OpenChest);
    }
    return hints;
}

std::string hintText(Hint hint, const Bindings& bindings) {
    switch (hint) {
    case Hint::Objective:
        return "Find and defeat the boss";
    case Hint::Walk:
        return fmt::format("{} {} {} {}: walk", keyText(bindings, Action::Forward, "?"),
                           keyText(bindings, Action::Left, "?"), keyText(bindings, Action::Back, "?"),
                           keyText(bindings, Action::Right, "?"));
    case Hint::Look:
        return "Mouse: look around";
    case Hint::Swing:
        // Without a key the line names the click alone, instead of putting a "?" beside it.
        return bindings.key(Action::Swing) == SDLK_UNKNOWN
                   ? std::string("Click: swing the sword")
                   : fmt::format("Click or {}: swing the sword", bindings.keyName(Action::Swing));
    case Hint::OpenChest:
        return fmt::format("{}: open the chest", keyText(bindings, Action::Interact, "?"));
    case Hint::Map:
        return fmt::format("{}: the map", keyText(bindings, Action::Map, "?"));
    case Hint::Menu:
        return fmt::format("{}: the menu", keyText(bindings, Action::Pause, "?"));
    }
    // Every enumerator returns above, so only a value outside the enum gets here.
    return {};
}

} // namespace mirefell
