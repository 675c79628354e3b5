#pragma once

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mirefell {

struct SettingRow;

// A setting left unset: the program's own choice (vsync's default). It is never written in a file.
struct Unset {
    bool operator==(const Unset&) const = default;
};
// The word a number setting takes besides its numbers (render_scale=auto).
struct Automatic {
    bool operator==(const Automatic&) const = default;
};

// The key or the gamepad button of a control (SDLK_UNKNOWN, SDL_GAMEPAD_BUTTON_INVALID: none). Kept
// apart from the numbers, so each is written by its name.
struct BoundKey {
    SDL_Keycode key;
    bool operator==(const BoundKey&) const = default;
};
struct BoundButton {
    SDL_GamepadButton button;
    bool operator==(const BoundButton&) const = default;
};

// One setting's value, of the kind its row's type says.
using SettingValue = std::variant<Unset, Automatic, bool, std::int32_t, float, BoundKey, BoundButton>;

// The value config.txt's text gives for the setting of `row`, or none when the text is refused (the
// warning then names the row's rule). Pure: the file reader and a settings menu share it.
std::optional<SettingValue> parseSettingValue(const SettingRow& row, std::string_view text);
// The text that reads back as `value`: "true", "0.1", "45", "auto", "Up", "start", "none"; empty for
// Unset, which no line writes.
std::string formatSettingValue(const SettingValue& value);

} // namespace mirefell
