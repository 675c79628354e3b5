#include "settings/SettingsTable.hpp"

#include <algorithm>
#include <array>

namespace mirefell {

namespace {

// The values of the rows' types; a row only ever hands its setter a value of its own type, which
// parseSettingValue and the defaults below guarantee.
float decimal(const SettingValue& value) {
    return std::get<float>(value);
}
std::int32_t whole(const SettingValue& value) {
    return std::get<std::int32_t>(value);
}
bool flag(const SettingValue& value) {
    return std::get<bool>(value);
}

constexpr std::string_view kTrueOrFalse = "expected true or false";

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
            return s.vsync ? SettingValue{*s.vsync} : SettingValue{Unset{}};
        },
        .set =
            [](Settings& s, const SettingValue& v) {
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
            return s.renderScaleAuto ? SettingValue{Automatic{}} : SettingValue{s.renderScale};
        },
        .set =
            [](Settings& s, const SettingValue& v) {
                s.renderScaleAuto = std::holds_alternative<Automatic>(v);
                if (!s.renderScaleAuto) {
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
};

} // namespace

std::span<const SettingRow> settingsTable() {
    return kRows;
}

const SettingRow* findSetting(std::string_view key) {
    const auto row = std::ranges::find(kRows, key, &SettingRow::key);
    return row != kRows.end() ? &*row : nullptr;
}

Settings defaultSettings() {
    Settings settings{};
    for (const SettingRow& row : kRows) {
        row.set(settings, row.defaultValue);
    }
    return settings;
}

} // namespace mirefell
