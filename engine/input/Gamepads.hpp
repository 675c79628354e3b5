#pragma once

#include <SDL3/SDL_events.h>

#include <map>

struct SDL_Gamepad;

namespace vesk::input {

// Keeps every connected gamepad open, so that SDL reports its sticks and buttons as gamepad events that
// reach the layers and the scene like any other event. Gamepads connected before start-up arrive as
// added events too, so both cases take the same path.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens a gamepad on SDL_EVENT_GAMEPAD_ADDED and closes it on SDL_EVENT_GAMEPAD_REMOVED.
    void handleEvent(const SDL_Event& event);
    std::size_t count() const { return mOpen.size(); }

private:
    bool mReady = false;
    std::map<SDL_JoystickID, SDL_Gamepad*> mOpen;
};

} // namespace vesk::input
