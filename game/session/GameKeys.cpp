#include "session/GameKeys.hpp"

namespace mirefell {

std::optional<SDL_Keycode> gameKeyOf(const SDL_Event& event, bool gameEnded) {
    if (event.type == SDL_EVENT_KEY_DOWN) {
        return event.key.key;
    }
    if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN && event.gbutton.button == SDL_GAMEPAD_BUTTON_SOUTH) {
        return gameEnded ? SDLK_RETURN : SDLK_E;
    }
    return std::nullopt;
}

} // namespace mirefell
