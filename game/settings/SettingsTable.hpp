#pragma once

#include "settings/SettingValue.hpp"
#include "settings/Settings.hpp"

#include <span>
#include <string_view>

namespace mirefell {

// How a setting's text is read.
enum class SettingType {
    // A whole number read the way the C library's strtol reads it: leading blanks, a sign, digits, and
    // anything after them ignored ("800px" is 800). Refused without digits or outside 32 bits.
    WindowSide,
    // On for exactly "true", off for any other text ("True", " true", "1"); never refused.
    OnlyTrue,
    // Exactly "true" or "false".
    Switch,
    // A whole number from min to max, written whole: "50.5", " 50" and "50%" are typos to hear about.
    Whole,
    // A decimal from min to max (above min when aboveMin), written whole; or the row's word.
    Decimal,
    // A key's name as SDL spells it ("W", "Up", "Return"), any case; or "none".
    Key,
    // A gamepad button's name as SDL spells it ("a", "x", "back", "start"); or "none".
    Button,
};

// One key of config.txt: everything the parser, its warning, the documentation and a settings menu
// need to know about it.
struct SettingRow {
    std::string_view key;
    SettingType type;
    float min = 0.0f; // Whole and Decimal only
    float max = 0.0f;
    bool aboveMin = false; // min itself is refused
    std::string_view word; // taken besides the numbers ("auto"); empty: none
    SettingValue defaultValue;
    // Why a refused value was refused, as the warning says it in parentheses.
    std::string_view refusal;
    std::string_view help; // one line for the player
    SettingValue (*get)(const Settings&);
    void (*set)(Settings&, const SettingValue&);
};

// Every key of config.txt, each once, in the order the documentation lists them.
std::span<const SettingRow> settingsTable();
// The row of `key` (compared exactly, case and blanks included), or none for a key the game ignores.
const SettingRow* findSetting(std::string_view key);
// The game as it plays without a config.txt: every row's default.
Settings defaultSettings();

} // namespace mirefell
