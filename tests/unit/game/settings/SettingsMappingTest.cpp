// Every setting reaches the field the game reads, and only that field: the settings travel from the
// file to the window request, the game's settings and the session's options, and a copy into the
// wrong field, a lost one or one scaled twice would play on without a crash.
#include "settings/SettingsMapping.hpp"

#include "controls/Bindings.hpp"

#include "LaunchOptions.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsFile.hpp"
#include "settings/SettingsTable.hpp"

#include <gtest/gtest.h>

#include <format>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mirefell {

namespace {

using Fields = std::map<std::string, std::string>;

// Prints an empty optional as a word of its own, so that unset and false, or unset and 0, stay
// different once the values are compared as text.
template <typename T> std::string text(const std::optional<T>& value) {
    return value ? std::format("{}", *value) : std::string("unset");
}

// Every field the game is handed, by where it goes.
Fields handedFields(const std::string& configText, std::vector<std::string_view> args = {}) {
    // Parsing from a string lets each case state its config text in place, and an empty string
    // stands for a game without a config.txt.
    std::istringstream in(configText);
    const auto options = parseLaunchOptions(args);
    // The error text is evaluated only when the check fails, since GoogleTest streams the message
    // in the failing branch alone.
    EXPECT_TRUE(options) << options.error();
    // The launch options are laid over the parsed file, so the command line wins: width=800 in the
    // file with --width 1024 gives 1024, while a height of 600 that the command line does not
    // mention stays.
    const Settings settings = withLaunchOptions(parseSettings(in), *options);
    const vesk::ApplicationSpecification window = windowSpecification(settings);
    const GameSettings game = gameSettings(settings);
    // Built from the game's settings rather than from the file's, so a value has to survive both
    // steps to show up under "session.". The seed is the exception: it is no setting and comes
    // straight from the launch options.
    const SessionOptions session = sessionOptions(game, options->seed);
    // Values of different types become text so that they fit one map and a failure prints readable
    // names. std::format writes the shortest text that reads back as the same float, so 0.4f is
    // "0.4" and 45.0f is "45". A member that is not listed here is not watched by any mapping
    // case, so a new one needs its line.
    Fields fields{
        {"window.width", std::format("{}", window.width)},
        {"window.height", std::format("{}", window.height)},
        {"window.fullscreen", std::format("{}", window.fullscreen)},
        {"window.vsync", text(window.vsync)},
        {"game.look.mouseSensitivity", std::format("{}", game.look.mouseSensitivity)},
        {"game.look.invertMouseY", std::format("{}", game.look.invertMouseY)},
        {"game.look.invertStickY", std::format("{}", game.look.invertStickY)},
        {"game.look.stickDegreesPerSecond", text(game.look.stickDegreesPerSecond)},
        {"game.fovDegrees", std::format("{}", game.fovDegrees)},
        {"game.renderScale", std::format("{}", game.renderScale)},
        {"game.screenShake", std::format("{}", game.screenShake)},
        {"game.headBob", std::format("{}", game.headBob)},
        {"game.torchFlicker", std::format("{}", game.torchFlicker)},
        {"game.renderScaleAuto", std::format("{}", game.renderScaleAuto)},
        {"game.targetFps", std::format("{}", game.targetFps)},
        {"game.volume", std::format("{}", game.volume)},
        {"session.seed", text(session.seed)},
        {"session.look.mouseSensitivity", std::format("{}", session.look.mouseSensitivity)},
        {"session.look.invertMouseY", std::format("{}", session.look.invertMouseY)},
        {"session.look.invertStickY", std::format("{}", session.look.invertStickY)},
        {"session.look.stickDegreesPerSecond", text(session.look.stickDegreesPerSecond)},
        {"session.fovDegrees", std::format("{}", session.fovDegrees)},
        {"session.screenShake", std::format("{}", session.screenShake)},
        {"session.headBob", std::format("{}", session.headBob)},
        {"session.torchFlicker", std::format("{}", session.torchFlicker)},
    };
    // Adds four entries for each action, for instance game.key.forward, game.button.forward and
    // the same two for the session. Because all actions are listed, a binding that also moves
    // another action's key shows up as an extra change.
    for (const Action action : allActions()) {
        const std::string name(actionConfigName(action));
        fields["game.key." + name] = keyConfigName(game.bindings.key(action));
        fields["game.button." + name] = buttonConfigName(game.bindings.button(action));
        fields["session.key." + name] = keyConfigName(session.bindings.key(action));
        fields["session.button." + name] = buttonConfigName(session.bindings.button(action));
    }
    return fields;
}

// One input and the complete list of its effects.
struct MappingCase {
    const char* name;
    const char* config;
    // The command line as separate arguments. An option's value may follow as the next argument
    // (--width, 1024) or be joined to it (--height=480).
    std::vector<std::string_view> args;
    Fields changed; // every field that differs from the game without config.txt, and its value
};

class SettingsMapping : public testing::TestWithParam<MappingCase> {};

// Compares the fields of a run with the case's config and arguments to those of a run with
// neither, and keeps only what differs. A case must therefore use a value other than the default:
// fov=45 would change nothing and leave the map empty.
TEST_P(SettingsMapping, ChangesExactlyItsFields) {
    const MappingCase& c = GetParam();
    const Fields base = handedFields("");
    const Fields fields = handedFields(c.config, c.args);
    Fields changed;
    for (const auto& [field, value] : fields) {
        // Both maps come from handedFields and so hold the same names; at() would throw if one
        // were missing from the base.
        if (base.at(field) != value) {
            changed[field] = value;
        }
    }
    // Equal maps mean equal in both directions: a lost copy is missing from the result, a copy
    // into a wrong field is an extra entry, and a wrong scale is a wrong value. With
    // screen_shake=40 the share is 0.4; dividing by 100 twice would give 0.004.
    EXPECT_EQ(changed, c.changed) << "config.txt: " << c.config;
}

// One case per key of the table (checked below), and the command line's overrides.
const MappingCase kCases[] = {
    {"Width", "width=800", {}, {{"window.width", "800"}}},
    {"Height", "height=600", {}, {{"window.height", "600"}}},
    {"Fullscreen", "fullscreen=true", {}, {{"window.fullscreen", "true"}}},
    {"Vsync", "vsync=false", {}, {{"window.vsync", "false"}}},
    {"MouseSensitivity",
     "mouse_sensitivity=2.5",
     {},
     {{"game.look.mouseSensitivity", "2.5"}, {"session.look.mouseSensitivity", "2.5"}}},
    {"InvertMouseY",
     "invert_mouse_y=true",
     {},
     {{"game.look.invertMouseY", "true"}, {"session.look.invertMouseY", "true"}}},
    {"InvertStickY",
     "invert_stick_y=true",
     {},
     {{"game.look.invertStickY", "true"}, {"session.look.invertStickY", "true"}}},
    {"StickSensitivity",
     "stick_sensitivity=90",
     {},
     {{"game.look.stickDegreesPerSecond", "90"}, {"session.look.stickDegreesPerSecond", "90"}}},
    {"Fov", "fov=70", {}, {{"game.fovDegrees", "70"}, {"session.fovDegrees", "70"}}},
    {"Volume", "volume=40", {}, {{"game.volume", "40"}}},
    {"RenderScale", "render_scale=0.5", {}, {{"game.renderScale", "0.5"}}},
    {"RenderScaleAuto", "render_scale=auto", {}, {{"game.renderScaleAuto", "true"}}},
    {"TargetFps", "target_fps=60", {}, {{"game.targetFps", "60"}}},
    // Percent in the file, a share in the game.
    {"ScreenShake", "screen_shake=40", {}, {{"game.screenShake", "0.4"}, {"session.screenShake", "0.4"}}},
    {"HeadBob", "head_bob=false", {}, {{"game.headBob", "false"}, {"session.headBob", "false"}}},
    {"TorchFlicker",
     "torch_flicker=false",
     {},
     {{"game.torchFlicker", "false"}, {"session.torchFlicker", "false"}}},
    {"BindForward", "bind_forward=Up", {}, {{"game.key.forward", "Up"}, {"session.key.forward", "Up"}}},
    {"BindBack", "bind_back=Down", {}, {{"game.key.back", "Down"}, {"session.key.back", "Down"}}},
    {"BindLeft", "bind_left=Left", {}, {{"game.key.left", "Left"}, {"session.key.left", "Left"}}},
    {"BindRight", "bind_right=Right", {}, {{"game.key.right", "Right"}, {"session.key.right", "Right"}}},
    {"BindSwing", "bind_swing=F", {}, {{"game.key.swing", "F"}, {"session.key.swing", "F"}}},
    {"BindInteract", "bind_interact=G", {}, {{"game.key.interact", "G"}, {"session.key.interact", "G"}}},
    {"BindMap", "bind_map=M", {}, {{"game.key.map", "M"}, {"session.key.map", "M"}}},
    {"BindConfirm",
     "bind_confirm=Space",
     {},
     {{"game.key.confirm", "Space"}, {"session.key.confirm", "Space"}}},
    {"BindPause", "bind_pause=Pause", {}, {{"game.key.pause", "Pause"}, {"session.key.pause", "Pause"}}},
    {"BindReleaseMouse",
     "bind_release_mouse=J",
     {},
     {{"game.key.release_mouse", "J"}, {"session.key.release_mouse", "J"}}},
    {"PadBindForward",
     "pad_bind_forward=dpup",
     {},
     {{"game.button.forward", "dpup"}, {"session.button.forward", "dpup"}}},
    {"PadBindBack",
     "pad_bind_back=dpdown",
     {},
     {{"game.button.back", "dpdown"}, {"session.button.back", "dpdown"}}},
    {"PadBindLeft",
     "pad_bind_left=dpleft",
     {},
     {{"game.button.left", "dpleft"}, {"session.button.left", "dpleft"}}},
    {"PadBindRight",
     "pad_bind_right=dpright",
     {},
     {{"game.button.right", "dpright"}, {"session.button.right", "dpright"}}},
    {"PadBindSwing",
     "pad_bind_swing=rightshoulder",
     {},
     {{"game.button.swing", "rightshoulder"}, {"session.button.swing", "rightshoulder"}}},
    {"PadBindInteract",
     "pad_bind_interact=b",
     {},
     {{"game.button.interact", "b"}, {"session.button.interact", "b"}}},
    {"PadBindMap", "pad_bind_map=y", {}, {{"game.button.map", "y"}, {"session.button.map", "y"}}},
    {"PadBindConfirm",
     "pad_bind_confirm=leftshoulder",
     {},
     {{"game.button.confirm", "leftshoulder"}, {"session.button.confirm", "leftshoulder"}}},
    {"PadBindPause",
     "pad_bind_pause=leftstick",
     {},
     {{"game.button.pause", "leftstick"}, {"session.button.pause", "leftstick"}}},
    {"PadBindReleaseMouse",
     "pad_bind_release_mouse=rightstick",
     {},
     {{"game.button.release_mouse", "rightstick"}, {"session.button.release_mouse", "rightstick"}}},
    {"WidthOption",
     "width=800\nheight=600",
     {"--width", "1024"},
     {{"window.width", "1024"}, {"window.height", "600"}}},
    {"HeightOption", "", {"--height=480"}, {{"window.height", "480"}}},
    {"SeedOption", "", {"--seed", "12"}, {{"session.seed", "12"}}},
};

// The cases live in a named array and not in the macro, because CoverEveryKey below walks the same
// list. They also record how far each setting travels: width stops at the window, volume and
// render_scale at the game's settings, and fov goes on into the session.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsMapping, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A new key needs its case above: the table test then shows where it goes.
TEST(SettingsMappingCases, CoverEveryKey) {
    std::set<std::string> covered;
    for (const MappingCase& c : kCases) {
        // Takes the text before the first equals sign, so "width=800\nheight=600" counts for width
        // only. An empty config has no equals sign; find then returns npos and substr yields an
        // empty string.
        covered.insert(std::string(c.config).substr(0, std::string(c.config).find('=')));
    }
    // Goes from the table to the cases and not back, so several cases for one key, such as
    // render_scale with a number and with auto, are fine.
    for (const SettingRow& row : settingsTable()) {
        // The set compares std::string only, so the key is converted before the lookup.
        EXPECT_TRUE(covered.contains(std::string(row.key))) << row.key << " has no mapping case";
    }
}

// Ties the three sources of defaults together: the game's own function, the settings table and an
// empty config file.
TEST(SettingsMappingDefaults, AreTheTables) {
    EXPECT_EQ(defaultGameSettings(), gameSettings(defaultSettings()));
    const Fields base = handedFields("");
    // Literal values on purpose: the comparison above holds for any table, while these fail when a
    // default itself changes.
    EXPECT_EQ(base.at("game.fovDegrees"), "45");
    EXPECT_EQ(base.at("session.headBob"), "true");
    // The table's default of 100 percent arrives in the session as the share 1.
    EXPECT_EQ(base.at("session.screenShake"), "1");
}

} // namespace

} // namespace mirefell
