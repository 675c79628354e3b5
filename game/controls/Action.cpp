/*
 * Keeps one row of texts per action and finds it by using the action's value as an index. The list
 * of all actions is derived from the same rows at compile time, so the two cannot drift apart.
 */
#include "controls/Action.hpp"

#include <array>

namespace mirefell {

namespace {

struct ActionText {
    Action action;
    std::string_view label;
    std::string_view configName;
};

constexpr std::array kActions{
    ActionText{Action::Forward, "Walk forward", "forward"},
    ActionText{Action::Back, "Walk back", "back"},
    ActionText{Action::Left, "Step left", "left"},
    ActionText{Action::Right, "Step right", "right"},
    ActionText{Action::Swing, "Swing the sword", "swing"},
    ActionText{Action::Interact, "Open the chest", "interact"},
    ActionText{Action::Map, "Show the map", "map"},
    ActionText{Action::Confirm, "New dungeon", "confirm"},
    ActionText{Action::Pause, "Menu", "pause"},
    ActionText{Action::ReleaseMouse, "Release the mouse", "release_mouse"},
};

constexpr std::array<Action, kActions.size()> kOrder = [] {
    std::array<Action, kActions.size()> order{};
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        order[i] = kActions[i].action;
    }
    return order;
}();

const ActionText& textOf(Action action) {
    // There is no range check, so an action added to the enumeration needs its row in kActions
    // too.
    return kActions[static_cast<std::size_t>(action)];
}

// The rows above are in the enumeration's order, so an action's row is found by its value.
static_assert([] {
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        // Swapping the Left and Right rows would put value 3 at index 2 and stop the build.
        if (static_cast<std::size_t>(kActions[i].action) != i) {
            return false;
        }
    }
    return true;
}());

} // namespace

std::span<const Action> allActions() {
    // The span views a constant with static storage, so callers may keep it.
    return kOrder;
}

std::string_view actionLabel(Action action) {
    return textOf(action).label;
}

std::string_view actionConfigName(Action action) {
    return textOf(action).configName;
}

} // namespace mirefell
