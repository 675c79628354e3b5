#pragma once

#include "autoplay/BotCommand.hpp"
#include "controls/Bindings.hpp"

#include <SDL3/SDL_events.h>

#include <vector>

namespace mirefell {

// Turns the bot's commands into the SDL events a player's keyboard and mouse produce: key downs and
// ups for the keys bound to walking, Interact and Confirm (W, A, S, D, E and Enter by default), relative
// mouse motion to turn the view, a button press to swing, and a quit event at the end. Each event carries the
// bot's own device id, so the game treats it like any other input while the bot can tell its own events from
// a real player's.
class BotInput {
public:
    static constexpr Uint32 kDeviceId = 0x4D495245; // no real keyboard or mouse gets this id

    // Presses the keys of `bindings`, which outlive the bot's input.
    explicit BotInput(const Bindings& bindings = Bindings::standard()) : mBindings(bindings) {}

    static bool isBotEvent(const SDL_Event& event);
    // A key press, a click or a mouse movement that did not come from the bot.
    static bool isPlayerInput(const SDL_Event& event);

    // The events that take the game from what is held now to what `command` asks for. The view turns
    // from `yaw`/`pitch` (the camera's current angles) to the command's yaw, and levels out; the camera
    // turns `sensitivity` degrees per unit of motion.
    std::vector<SDL_Event> translate(const BotCommand& command, float yaw, float pitch, float sensitivity,
                                     SDL_WindowID window);
    // Key ups for everything held (before handing over to a player).
    std::vector<SDL_Event> releaseAll(SDL_WindowID window);
    // A new player object holds nothing, and its camera has not been turned yet.
    void reset();

private:
    struct Held {
        bool forward = false, back = false, left = false, right = false, button = false;
    };

    const Bindings& mBindings;
    Held mHeld;
    bool mTurned = false;
};

} // namespace mirefell
