#pragma once

#include "controls/Action.hpp"

#include <SDL3/SDL_events.h>

#include <optional>

namespace mirefell {

class Bindings;

// The action an event presses through `bindings`: a key going down (repeats too) or a gamepad button
// going down. The button of Interact confirms instead once the game has ended, so one button opens the
// chest in play and starts the next dungeon on the end screen. Nothing for other events and for
// unbound keys and buttons.
std::optional<Action> pressedAction(const SDL_Event& event, const Bindings& bindings, bool gameEnded);

} // namespace mirefell
