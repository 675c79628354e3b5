/*
 * Defines the keys of config.txt in one table: each row joins a key to its type, limits, default,
 * texts, and the two functions that reach its field in Settings. When a file is read, findSetting
 * picks the row, parseSettingValue checks the text against it, and the row's set stores the value.
 * The row's get goes the other way and gives a value that formatSettingValue can write.
 * defaultSettings runs the same setters with the rows' defaults. The table is constant, and the
 * functions in it work only on the Settings they are handed.
 */
#include "settings/SettingsTable.hpp"

#include <algorithm>
#include <array>

namespace mirefell {

namespace {

// The values of the rows' types; a row only ever hands its setter a value of its own type, which
// parseSettingValue and the defaults below guarantee.
float decimal(const SettingValue& value) {
    // std::get does not convert: a value of another kind, even an int32 for a float, throws
    // std::bad_variant_access. Rows that can also hold Automatic or Unset must test for it before
    // they call these helpers.
    return std::get<float>(value);
}
std::int32_t whole(const SettingValue& value) {
    // Serves both WindowSide and Whole rows, since both parse to an int32.
    return std::get<std::int32_t>(value);
}
bool flag(const SettingValue& value) {
    // Serves both OnlyTrue and Switch rows, since both parse to a bool.
    return std::get<bool>(value);
}

// Shared by the Switch rows, whose parser takes exactly these two words. The OnlyTrue row has an
// empty refusal instead, because its parser never turns a text down.
constexpr std::string_view kTrueOrFalse = "expected true or false";

// The key of `action`: bind_NAME. Binding a key another action had swaps the two, as the Controls
// screen does, so a file can never leave two actions on one key.
template <Action action> SettingRow keyRow(std::string_view key, std::string_view help) {
    // The action is a template argument, so the two lambdas can name it without capturing
    // anything. The setter goes through bindKey, not straight to a field, because the swap happens
    // there: with Forward on W and Back on S, binding Back to W moves Forward to S. Lines apply
    // one by one, so each swap starts from the bindings the lines before it left.
    return SettingRow{
        .key = key,
        .type = SettingType::Key,
        .defaultValue = BoundKey{Bindings::defaultKey(action)},
        .refusal = "expected a key's name such as W, Up, Space or Tab, or none",
        .help = help,
        .get = [](const Settings& s) -> SettingValue { return BoundKey{s.bindings.key(action)}; },
        .set = [](Settings& s,
                  const SettingValue& v) { s.bindings.bindKey(action, std::get<BoundKey>(v).key); },
    };
}

// The gamepad button of `action`: pad_bind_NAME.
template <Action action> SettingRow buttonRow(std::string_view key, std::string_view help) {
    // Built like keyRow, but on the button half of Bindings, so an action's key and its gamepad
    // button are set by separate rows. The names in the refusal are plain text, not taken from
    // buttonFromConfigName, so a change to the names it accepts has to be made here too.
    return SettingRow{
        .key = key,
        .type = SettingType::Button,
        .defaultValue = BoundButton{Bindings::defaultButton(action)},
        .refusal = "expected a gamepad button: a, b, x, y, back, start, leftshoulder, rightshoulder, "
                   "leftstick, rightstick, dpup, dpdown, dpleft, dpright, or none",
        .help = help,
        .get = [](const Settings& s) -> SettingValue { return BoundButton{s.bindings.button(action)}; },
        .set = [](Settings& s,
                  const SettingValue& v) { s.bindings.bindButton(action, std::get<BoundButton>(v).button); },
    };
}

// Rules for a row: the default must be of a kind its setter accepts, so the literal's type counts:
// 0.1f makes a float, std::int32_t{100} an int32, false a bool. min, max and aboveMin are read for
// Whole and Decimal rows only, and word for Decimal rows only. The refusal is a fixed text, so it
// must be changed along with the limits it describes. A key may stand in one row only, as
// findSetting stops at the first match.
const std::array kRows{
    SettingRow{
        .key = "width",
        .type = SettingType::WindowSide,
        .defaultValue = std::int32_t{0},
        .refusal = "not a 32-bit integer",
        .help = "window width; without a usable size (0 or less) the window opens at 1280 x 720",
        .get = [](const Settings& s) -> SettingValue { return s.width; },
        .set = [](Settings& s, const SettingValue& v) { s.width = whole(v); },
    },
    SettingRow{
        .key = "height",
        .type = SettingType::WindowSide,
        .defaultValue = std::int32_t{0},
        .refusal = "not a 32-bit integer",
        .help = "window height; without a usable size (0 or less) the window opens at 1280 x 720",
        .get = [](const Settings& s) -> SettingValue { return s.height; },
        .set = [](Settings& s, const SettingValue& v) { s.height = whole(v); },
    },
    SettingRow{
        .key = "fullscreen",
        .type = SettingType::OnlyTrue,
        .defaultValue = false,
        .refusal = "",
        .help = "true: start in full screen",
        .get = [](const Settings& s) -> SettingValue { return s.fullscreen; },
        .set = [](Settings& s, const SettingValue& v) { s.fullscreen = flag(v); },
    },
    SettingRow{
        .key = "mouse_sensitivity",
        .type = SettingType::Decimal,
        .min = 0.0f,
        .max = 10.0f,
        .aboveMin = true,
        .defaultValue = 0.1f,
        .refusal = "expected a decimal above 0, at most 10",
        .help = "degrees of turn per pixel of mouse motion",
        .get = [](const Settings& s) -> SettingValue { return s.mouseSensitivity; },
        .set = [](Settings& s, const SettingValue& v) { s.mouseSensitivity = decimal(v); },
    },
    SettingRow{
        .key = "fov",
        .type = SettingType::Decimal,
        .min = 30.0f,
        .max = 100.0f,
        .defaultValue = 45.0f,
        .refusal = "expected vertical degrees from 30 to 100",
        .help = "vertical field of view in degrees",
        .get = [](const Settings& s) -> SettingValue { return s.fov; },
        .set = [](Settings& s, const SettingValue& v) { s.fov = decimal(v); },
    },
    SettingRow{
        .key = "vsync",
        .type = SettingType::Switch,
        .defaultValue = Unset{},
        .refusal = kTrueOrFalse,
        .help = "true waits for the display, false does not; unset: the fastest mode the display offers",
        .get = [](const Settings& s) -> SettingValue {
            // Both branches are wrapped in SettingValue because a bool and an Unset have no common
            // type. An unset vsync must stay apart from false, which is a choice the player made.
            return s.vsync ? SettingValue{*s.vsync} : SettingValue{Unset{}};
        },
        .set =
            [](Settings& s, const SettingValue& v) {
                // Unset comes from this row's default; the parser gives only true or false here.
                // So no text brings the unset state back: the key has to be left out of the file.
                // The test comes first because flag would throw on Unset.
                s.vsync = std::holds_alternative<Unset>(v) ? std::nullopt : std::optional(flag(v));
            },
    },
    SettingRow{
        .key = "volume",
        .type = SettingType::Whole,
        .min = 0.0f,
        .max = 100.0f,
        .defaultValue = std::int32_t{100},
        .refusal = "expected a whole number from 0 to 100",
        .help = "master volume in percent; 0 is silent",
        .get = [](const Settings& s) -> SettingValue { return s.volume; },
        .set = [](Settings& s, const SettingValue& v) { s.volume = whole(v); },
    },
    SettingRow{
        .key = "render_scale",
        .type = SettingType::Decimal,
        .min = 0.25f,
        .max = 1.0f,
        .word = "auto",
        .defaultValue = 1.0f,
        .refusal = "expected a decimal from 0.25 to 1, or auto",
        .help = "share of the window's width and height the 3D scene renders at; auto holds target_fps",
        // auto keeps the number an earlier line gave: the automatic scale starts there.
        .get = [](const Settings& s) -> SettingValue {
            // While the scale is automatic, the number kept in renderScale is not reported: after
            // 0.5 and then auto, this gives Automatic although the field still holds 0.5.
            return s.renderScaleAuto ? SettingValue{Automatic{}} : SettingValue{s.renderScale};
        },
        .set =
            [](Settings& s, const SettingValue& v) {
                // Set on both paths, so a plain number on a later line switches the automatic
                // scale off again.
                s.renderScaleAuto = std::holds_alternative<Automatic>(v);
                if (!s.renderScaleAuto) {
                    // Skipped for auto, which carries no number for decimal to read. The field is
                    // still filled then, at least with the default 1, because the defaults are
                    // applied before the first line of a file.
                    s.renderScale = decimal(v);
                }
            },
    },
    SettingRow{
        .key = "target_fps",
        .type = SettingType::Decimal,
        .min = 10.0f,
        .max = 240.0f,
        .defaultValue = 30.0f,
        .refusal = "expected frames per second from 10 to 240",
        .help = "the frame rate render_scale=auto holds",
        .get = [](const Settings& s) -> SettingValue { return s.targetFps; },
        .set = [](Settings& s, const SettingValue& v) { s.targetFps = decimal(v); },
    },
    SettingRow{
        .key = "screen_shake",
        .type = SettingType::Whole,
        .min = 0.0f,
        .max = 100.0f,
        .defaultValue = std::int32_t{100},
        .refusal = "expected a whole number from 0 to 100",
        .help = "how far the view shakes and dips in a fight, in percent; 0 never moves it",
        .get = [](const Settings& s) -> SettingValue { return s.screenShake; },
        .set = [](Settings& s, const SettingValue& v) { s.screenShake = whole(v); },
    },
    SettingRow{
        .key = "head_bob",
        .type = SettingType::Switch,
        .defaultValue = true,
        .refusal = kTrueOrFalse,
        .help = "the view bobs gently with the footsteps",
        .get = [](const Settings& s) -> SettingValue { return s.headBob; },
        .set = [](Settings& s, const SettingValue& v) { s.headBob = flag(v); },
    },
    SettingRow{
        .key = "torch_flicker",
        .type = SettingType::Switch,
        .defaultValue = true,
        .refusal = kTrueOrFalse,
        .help = "the torch's flame and light waver; false holds them still",
        .get = [](const Settings& s) -> SettingValue { return s.torchFlicker; },
        .set = [](Settings& s, const SettingValue& v) { s.torchFlicker = flag(v); },
    },
    SettingRow{
        .key = "invert_mouse_y",
        .type = SettingType::Switch,
        .defaultValue = false,
        .refusal = kTrueOrFalse,
        .help = "true: moving the mouse away looks down, towards you looks up",
        .get = [](const Settings& s) -> SettingValue { return s.invertMouseY; },
        .set = [](Settings& s, const SettingValue& v) { s.invertMouseY = flag(v); },
    },
    SettingRow{
        .key = "invert_stick_y",
        .type = SettingType::Switch,
        .defaultValue = false,
        .refusal = kTrueOrFalse,
        .help = "true: pushing the gamepad's right stick up looks down",
        .get = [](const Settings& s) -> SettingValue { return s.invertStickY; },
        .set = [](Settings& s, const SettingValue& v) { s.invertStickY = flag(v); },
    },
    SettingRow{
        .key = "stick_sensitivity",
        .type = SettingType::Decimal,
        .min = 10.0f,
        .max = 720.0f,
        .word = "auto",
        .defaultValue = Automatic{},
        .refusal = "expected degrees a second from 10 to 720, or auto",
        .help = "degrees a second the right stick turns at full deflection; auto: 150 at the default "
                "mouse_sensitivity, in proportion to it",
        .get = [](const Settings& s) -> SettingValue {
            // An empty optional is reported as Automatic, not as Unset as for vsync, so it is
            // written as "auto" and that text reads back to the same state.
            return s.stickSensitivity ? SettingValue{*s.stickSensitivity} : SettingValue{Automatic{}};
        },
        .set =
            [](Settings& s, const SettingValue& v) {
                // Unlike render_scale, auto drops an earlier number: 200 and then auto leaves the
                // optional empty. The number is wrapped in std::optional because the conditional
                // needs a type that nullopt converts to.
                s.stickSensitivity =
                    std::holds_alternative<Automatic>(v) ? std::nullopt : std::optional(decimal(v));
            },
    },
    keyRow<Action::Forward>("bind_forward", "the key that walks forward"),
    keyRow<Action::Back>("bind_back", "the key that walks back"),
    keyRow<Action::Left>("bind_left", "the key that steps left"),
    keyRow<Action::Right>("bind_right", "the key that steps right"),
    keyRow<Action::Swing>("bind_swing", "a key that swings the sword besides the mouse buttons"),
    keyRow<Action::Interact>("bind_interact", "the key that opens the chest"),
    keyRow<Action::Map>("bind_map", "the key that shows and hides the map"),
    keyRow<Action::Confirm>("bind_confirm", "the key that starts a new dungeon after the end of a game"),
    keyRow<Action::Pause>("bind_pause", "the key that opens the menu"),
    keyRow<Action::ReleaseMouse>("bind_release_mouse", "the key that releases and captures the mouse"),
    buttonRow<Action::Forward>("pad_bind_forward", "a gamepad button that walks forward besides the stick"),
    buttonRow<Action::Back>("pad_bind_back", "a gamepad button that walks back besides the stick"),
    buttonRow<Action::Left>("pad_bind_left", "a gamepad button that steps left besides the stick"),
    buttonRow<Action::Right>("pad_bind_right", "a gamepad button that steps right besides the stick"),
    buttonRow<Action::Swing>("pad_bind_swing", "the gamepad button that swings besides the right trigger"),
    buttonRow<Action::Interact>("pad_bind_interact",
                                "the gamepad button that opens the chest, and starts a new dungeon after the "
                                "end of a game"),
    buttonRow<Action::Map>("pad_bind_map", "the gamepad button that shows and hides the map"),
    buttonRow<Action::Confirm>("pad_bind_confirm",
                               "a gamepad button that starts a new dungeon after the end"),
    buttonRow<Action::Pause>("pad_bind_pause", "the gamepad button that opens the menu"),
    buttonRow<Action::ReleaseMouse>("pad_bind_release_mouse", "a gamepad button that releases the mouse"),
};

} // namespace

// The span views the static array, so it and pointers to its rows stay valid while the program
// runs, and callers cannot change the rows through it.
std::span<const SettingRow> settingsTable() {
    return kRows;
}

const SettingRow* findSetting(std::string_view key) {
    // A linear search for the exact key, so "FOV" does not find "fov".
    const auto row = std::ranges::find(kRows, key, &SettingRow::key);
    // An array iterator need not be a plain pointer, hence `&*`. The caller must check for null,
    // which is the normal answer for an unknown key, and must not delete the row.
    return row != kRows.end() ? &*row : nullptr;
}

Settings defaultSettings() {
    // The braces matter: Settings gives its members no defaults, so without them the numbers and
    // flags would start indeterminate. A new plain field that no row's setter writes stays at zero
    // or false.
    Settings settings{};
    for (const SettingRow& row : kRows) {
        // The defaults skip the parser, so they are not checked against min and max. A default of
        // the wrong kind makes the setter throw here, and so for each file read too, since
        // applyEntries starts with this call. The special kinds pass through as well: Automatic
        // leaves stickSensitivity empty, Unset does the same for vsync.
        row.set(settings, row.defaultValue);
    }
    return settings;
}

} // namespace mirefell
