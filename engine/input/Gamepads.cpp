/*
 * Turns SDL's added and removed events into open and closed gamepad handles, kept in a map by
 * joystick id. The constructor starts SDL's gamepad subsystem, handleEvent changes the map, and
 * the destructor closes what is left before it stops the subsystem.
 */
#include "input/Gamepads.hpp"

#include <SDL3/SDL.h>
#include <spdlog/spdlog.h>

namespace vesk::input {

Gamepads::Gamepads() {
    // Without gamepad support the game still plays with keyboard and mouse.
    mReady = SDL_InitSubSystem(SDL_INIT_GAMEPAD);
    if (!mReady) {
        spdlog::warn("Gamepads are not available: {}", SDL_GetError());
    }
}

Gamepads::~Gamepads() {
    for (const auto& [id, gamepad] : mOpen) {
        SDL_CloseGamepad(gamepad);
    }
    if (mReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
    }
}

void Gamepads::handleEvent(const SDL_Event& event) {
    // An added event for an id already in the map is ignored: SDL counts opens, so a second one
    // would keep the gamepad open after the single close on removal.
    if (event.type == SDL_EVENT_GAMEPAD_ADDED && !mOpen.contains(event.gdevice.which)) {
        SDL_Gamepad* gamepad = SDL_OpenGamepad(event.gdevice.which);
        if (gamepad == nullptr) {
            spdlog::warn("Could not open a gamepad: {}", SDL_GetError());
            return;
        }
        mOpen[event.gdevice.which] = gamepad;
        const char* name = SDL_GetGamepadName(gamepad);
        spdlog::info("Gamepad connected: {}", name != nullptr ? name : "unnamed");
    } else if (event.type == SDL_EVENT_GAMEPAD_REMOVED) {
        const auto it = mOpen.find(event.gdevice.which);
        if (it != mOpen.end()) {
            SDL_CloseGamepad(it->second);
            mOpen.erase(it);
            spdlog::info("Gamepad disconnected");
        }
    }
}

} // namespace vesk::input
