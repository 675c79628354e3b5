/*
 * Looks a key press or gamepad button press up in the bindings and returns the bound action, if
 * there is one.
 */
#include "session/GameKeys.hpp"

#include "controls/Bindings.hpp"

namespace mirefell {

std::optional<Action> pressedAction(const SDL_Event& event, const Bindings& bindings, bool gameEnded) {
    if (event.type == SDL_EVENT_KEY_DOWN) {
        return bindings.actionOfKey(event.key.key);
    }
    if (event.type != SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
        return std::nullopt;
    }
    const auto action = bindings.actionOfButton(static_cast<SDL_GamepadButton>(event.gbutton.button));
    // Only buttons are remapped: a key bound to Interact stays Interact after the end.
    if (action == Action::Interact && gameEnded) {
        return Action::Confirm;
    }
    return action;
}

} // namespace mirefell
