/*
 * Holds a key and a button per action in two parallel arrays indexed by the action's value. Input
 * is looked up by searching an array for the pressed value, and the slot found is turned back into
 * an action. Rebinding swaps instead of overwriting, which keeps a key or button from serving two
 * actions. The free functions translate bindings to and from config text and keep a deliberate
 * "none" apart from a name that cannot be read.
 */
#include "controls/Bindings.hpp"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <utility>

namespace mirefell {

namespace {

constexpr std::string_view kUnbound = "none";

struct DefaultBinding {
    SDL_Keycode key;
    SDL_GamepadButton button;
};

// In the order of Action. The walking actions have no button (the left stick walks); the south button
// confirms after the end of a game as Interact, so Confirm needs none of its own.
constexpr std::array<DefaultBinding, 10> kDefaults{{
    {SDLK_W, SDL_GAMEPAD_BUTTON_INVALID},
    {SDLK_S, SDL_GAMEPAD_BUTTON_INVALID},
    {SDLK_A, SDL_GAMEPAD_BUTTON_INVALID},
    {SDLK_D, SDL_GAMEPAD_BUTTON_INVALID},
    {SDLK_UNKNOWN, SDL_GAMEPAD_BUTTON_WEST}, // the mouse buttons swing
    {SDLK_E, SDL_GAMEPAD_BUTTON_SOUTH},
    {SDLK_TAB, SDL_GAMEPAD_BUTTON_BACK},
    {SDLK_RETURN, SDL_GAMEPAD_BUTTON_INVALID},
    {SDLK_P, SDL_GAMEPAD_BUTTON_START},
    {SDLK_H, SDL_GAMEPAD_BUTTON_INVALID},
}};

std::size_t indexOf(Action action) {
    return static_cast<std::size_t>(action);
}

// Binds `wanted` in `slots` at `index`, swapping with the slot that held it; returns that slot.
template <typename T>
std::optional<std::size_t> bindSwapping(std::span<T> slots, std::size_t index, T wanted, T none) {
    // Without this early return the search would find the slot itself and report the action as
    // having swapped with itself.
    if (slots[index] == wanted) {
        return std::nullopt;
    }
    std::optional<std::size_t> other;
    // Several slots may be unbound at once, so none is not searched for; clearing a key would
    // otherwise seem to move another action.
    if (wanted != none) {
        const auto found = std::ranges::find(slots, wanted);
        if (found != slots.end()) {
            // With W on Forward and S on Back, binding S to Forward gives Back the W and returns
            // slot 1. If the action had nothing bound, the other one ends up unbound: giving E to
            // Swing by default leaves Interact without a key. The old value must be handed over
            // before the slot is overwritten below.
            other = static_cast<std::size_t>(found - slots.begin());
            *found = slots[index];
        }
    }
    slots[index] = wanted;
    return other;
}

template <typename T> std::optional<Action> actionOf(std::span<const T> slots, T value, T none) {
    // An unrecognised key would otherwise match the first unbound slot, which is Swing with the
    // default keys.
    if (value == none) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(slots, value);
    if (found == slots.end()) {
        return std::nullopt;
    }
    return allActions()[static_cast<std::size_t>(found - slots.begin())];
}

} // namespace

Bindings Bindings::defaults() {
    Bindings bindings;
    // A new Bindings is zero-filled, and button value 0 is the south button, not unbound, so the
    // defaults have to be written before it is used.
    bindings.resetToDefaults();
    return bindings;
}

const Bindings& Bindings::standard() {
    // Built on the first call and kept until the program ends, so cameras can hold a pointer to
    // it.
    static const Bindings kStandard = defaults();
    return kStandard;
}

SDL_Keycode Bindings::defaultKey(Action action) {
    return kDefaults[indexOf(action)].key;
}

SDL_GamepadButton Bindings::defaultButton(Action action) {
    return kDefaults[indexOf(action)].button;
}

void Bindings::resetToDefaults() {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        mKeys[i] = kDefaults[i].key;
        mButtons[i] = kDefaults[i].button;
    }
}

std::optional<Action> Bindings::actionOfKey(SDL_Keycode key) const {
    return actionOf<SDL_Keycode>(mKeys, key, SDLK_UNKNOWN);
}

std::optional<Action> Bindings::actionOfButton(SDL_GamepadButton button) const {
    return actionOf<SDL_GamepadButton>(mButtons, button, SDL_GAMEPAD_BUTTON_INVALID);
}

SDL_Keycode Bindings::key(Action action) const {
    return mKeys[indexOf(action)];
}

SDL_GamepadButton Bindings::button(Action action) const {
    return mButtons[indexOf(action)];
}

std::optional<Action> Bindings::bindKey(Action action, SDL_Keycode key) {
    // The type is spelled out because a span parameter cannot be deduced from an array.
    const auto other = bindSwapping<SDL_Keycode>(mKeys, indexOf(action), key, SDLK_UNKNOWN);
    return other ? std::optional(allActions()[*other]) : std::nullopt;
}

std::optional<Action> Bindings::bindButton(Action action, SDL_GamepadButton button) {
    const auto other =
        bindSwapping<SDL_GamepadButton>(mButtons, indexOf(action), button, SDL_GAMEPAD_BUTTON_INVALID);
    return other ? std::optional(allActions()[*other]) : std::nullopt;
}

std::string Bindings::keyName(Action action) const {
    const SDL_Keycode bound = key(action);
    return bound == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(bound));
}

std::string keyConfigName(SDL_Keycode key) {
    return key == SDLK_UNKNOWN ? std::string(kUnbound) : std::string(SDL_GetKeyName(key));
}

std::optional<SDL_Keycode> keyFromConfigName(std::string_view name) {
    // Checked first because SDL answers SDLK_UNKNOWN for names it does not know. "none" gives a
    // filled optional holding SDLK_UNKNOWN, an unreadable name an empty one.
    if (name == kUnbound) {
        return SDLK_UNKNOWN;
    }
    // A string_view need not end in a null character, which SDL's C string parameter requires.
    const std::string text(name);
    const SDL_Keycode key = text.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(text.c_str());
    return key == SDLK_UNKNOWN ? std::nullopt : std::optional(key);
}

std::string buttonConfigName(SDL_GamepadButton button) {
    const char* name = SDL_GetGamepadStringForButton(button);
    // SDL returns null for SDL_GAMEPAD_BUTTON_INVALID, so an unbound button is written as "none"
    // and reads back as unbound.
    return name == nullptr ? std::string(kUnbound) : std::string(name);
}

std::optional<SDL_GamepadButton> buttonFromConfigName(std::string_view name) {
    if (name == kUnbound) {
        return SDL_GAMEPAD_BUTTON_INVALID;
    }
    const std::string text(name);
    const SDL_GamepadButton button = SDL_GetGamepadButtonFromString(text.c_str());
    return button == SDL_GAMEPAD_BUTTON_INVALID ? std::nullopt : std::optional(button);
}

} // namespace mirefell
