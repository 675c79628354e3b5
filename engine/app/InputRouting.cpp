/*
 * Sorts SDL events into a few kinds, then decides from the kind and the pointer's state whether
 * the game receives them, keeping no state of its own.
 */
#include "app/InputRouting.hpp"

#include <SDL3/SDL_events.h>

namespace vesk {

InputKind inputKindOf(std::uint32_t eventType) {
    switch (eventType) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
    case SDL_EVENT_TEXT_INPUT:
        return InputKind::Keyboard;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return InputKind::MouseButton;
    case SDL_EVENT_MOUSE_MOTION:
        return InputKind::MouseMotion;
    case SDL_EVENT_MOUSE_WHEEL:
        return InputKind::MouseWheel;
    default:
        return InputKind::Other;
    }
}

bool reachesGame(InputKind kind, bool overlayWantsMouse, bool mouseCaptured) {
    switch (kind) {
    case InputKind::MouseButton:
    case InputKind::MouseMotion:
    case InputKind::MouseWheel:
        return mouseCaptured || !overlayWantsMouse;
    case InputKind::Keyboard:
    case InputKind::Other:
        return true;
    }
    // The switch covers the named kinds; this return gives any other value cast to InputKind a
    // defined answer, which lets it through.
    return true;
}

} // namespace vesk
