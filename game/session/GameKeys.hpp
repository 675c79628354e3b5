#pragma once

#include <SDL3/SDL_events.h>

#include <optional>

namespace mirefell {

// The game key an event presses: a key going down is itself, and a gamepad's south button is E (open
// the chest) while the game runs and Enter (play again) once it has ended. Nothing for other events.
std::optional<SDL_Keycode> gameKeyOf(const SDL_Event& event, bool gameEnded);

} // namespace mirefell
