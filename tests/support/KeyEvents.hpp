#pragma once

#include <SDL3/SDL_events.h>

namespace test {

// A key event as SDL delivers it: `key` going down (or up), with the scan code and modifiers a test
// may need besides. Repeats and the keyboard's id stay 0; a test that needs them sets them itself.
inline SDL_Event keyEvent(SDL_Keycode key, bool down = true, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                          SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.key = key;
    event.key.scancode = scancode;
    event.key.mod = mod;
    event.key.down = down;
    return event;
}

} // namespace test
