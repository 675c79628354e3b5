#pragma once

#include "controls/Action.hpp"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keycode.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mirefell {

// Which key and which gamepad button does each action: one of each, or none (SDLK_UNKNOWN,
// SDL_GAMEPAD_BUTTON_INVALID). Never two actions on one key or one button, so a press always means one
// thing. Read once from config.txt at the start and handed by reference to everyone who reads input,
// so a change in the Controls screen reaches them all at once.
class Bindings {
public:
    // The controls the game always had: W A S D, E, Tab, Enter, P, H; the west button swings, south
    // opens the chest (and, after the end of a game, starts the next), Back shows the map, Start
    // pauses. The mouse buttons swing and the sticks walk and look whatever is bound.
    static Bindings defaults();
    // One shared copy of the defaults, for objects made without the player's bindings (tests, tools).
    static const Bindings& standard();
    static SDL_Keycode defaultKey(Action action);
    static SDL_GamepadButton defaultButton(Action action);

    std::optional<Action> actionOfKey(SDL_Keycode key) const;
    std::optional<Action> actionOfButton(SDL_GamepadButton button) const;
    SDL_Keycode key(Action action) const;
    SDL_GamepadButton button(Action action) const;

    // Binds `key` to `action`. When another action had it, that action takes `action`'s old key in
    // exchange and is returned, so the Controls screen can show what moved. Binding none (SDLK_UNKNOWN)
    // frees the action's key and moves nothing.
    std::optional<Action> bindKey(Action action, SDL_Keycode key);
    // The same for gamepad buttons.
    std::optional<Action> bindButton(Action action, SDL_GamepadButton button);
    void resetToDefaults();

    // The key's name as the player's keyboard labels it ("W", "Tab", "Return"); empty when unbound.
    std::string keyName(Action action) const;

    bool operator==(const Bindings&) const = default;

private:
    static constexpr std::size_t kActionCount = 10;

    std::array<SDL_Keycode, kActionCount> mKeys{};
    std::array<SDL_GamepadButton, kActionCount> mButtons{};
};

// The text config.txt takes for a key or a button: SDL's names ("W", "Up", "Return"; "a", "back",
// "start"), and "none" for unbound. Names are read without regard to case, as SDL reads them.
std::string keyConfigName(SDL_Keycode key);
std::optional<SDL_Keycode> keyFromConfigName(std::string_view name);
std::string buttonConfigName(SDL_GamepadButton button);
std::optional<SDL_GamepadButton> buttonFromConfigName(std::string_view name);

} // namespace mirefell
