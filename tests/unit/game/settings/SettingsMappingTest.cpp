// Every setting reaches the field the game reads, and only that field: the settings travel from the
// file to the window request, the game's settings and the session's options, and a copy into the
// wrong field, a lost one or one scaled twice would play on without a crash.
#include "settings/SettingsMapping.hpp"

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

template <typename T> std::string text(const std::optional<T>& value) {
    return value ? std::format("{}", *value) : std::string("unset");
}

// Every field the game is handed, by where it goes.
Fields handedFields(const std::string& configText, std::vector<std::string_view> args = {}) {
    std::istringstream in(configText);
    const auto options = parseLaunchOptions(args);
    EXPECT_TRUE(options) << options.error();
    const Settings settings = withLaunchOptions(parseSettings(in), *options);
    const vesk::ApplicationSpecification window = windowSpecification(settings);
    const GameSettings game = gameSettings(settings);
    const SessionOptions session = sessionOptions(game, options->seed);
    return {
        {"window.width", std::format("{}", window.width)},
        {"window.height", std::format("{}", window.height)},
        {"window.fullscreen", std::format("{}", window.fullscreen)},
        {"window.vsync", text(window.vsync)},
        {"game.mouseSensitivity", std::format("{}", game.mouseSensitivity)},
        {"game.fovDegrees", std::format("{}", game.fovDegrees)},
        {"game.renderScale", std::format("{}", game.renderScale)},
        {"game.screenShake", std::format("{}", game.screenShake)},
        {"game.headBob", std::format("{}", game.headBob)},
        {"game.torchFlicker", std::format("{}", game.torchFlicker)},
        {"game.renderScaleAuto", std::format("{}", game.renderScaleAuto)},
        {"game.targetFps", std::format("{}", game.targetFps)},
        {"game.volume", std::format("{}", game.volume)},
        {"session.seed", text(session.seed)},
        {"session.mouseSensitivity", std::format("{}", session.mouseSensitivity)},
        {"session.fovDegrees", std::format("{}", session.fovDegrees)},
        {"session.screenShake", std::format("{}", session.screenShake)},
        {"session.headBob", std::format("{}", session.headBob)},
        {"session.torchFlicker", std::format("{}", session.torchFlicker)},
    };
}

struct MappingCase {
    const char* name;
    const char* config;
    std::vector<std::string_view> args;
    Fields changed; // every field that differs from the game without config.txt, and its value
};

class SettingsMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(SettingsMapping, ChangesExactlyItsFields) {
    const MappingCase& c = GetParam();
    const Fields base = handedFields("");
    const Fields fields = handedFields(c.config, c.args);
    Fields changed;
    for (const auto& [field, value] : fields) {
        if (base.at(field) != value) {
            changed[field] = value;
        }
    }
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
     {{"game.mouseSensitivity", "2.5"}, {"session.mouseSensitivity", "2.5"}}},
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
    {"WidthOption",
     "width=800\nheight=600",
     {"--width", "1024"},
     {{"window.width", "1024"}, {"window.height", "600"}}},
    {"HeightOption", "", {"--height=480"}, {{"window.height", "480"}}},
    {"SeedOption", "", {"--seed", "12"}, {{"session.seed", "12"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsMapping, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A new key needs its case above: the table test then shows where it goes.
TEST(SettingsMappingCases, CoverEveryKey) {
    std::set<std::string> covered;
    for (const MappingCase& c : kCases) {
        covered.insert(std::string(c.config).substr(0, std::string(c.config).find('=')));
    }
    for (const SettingRow& row : settingsTable()) {
        EXPECT_TRUE(covered.contains(std::string(row.key))) << row.key << " has no mapping case";
    }
}

TEST(SettingsMappingDefaults, AreTheTables) {
    EXPECT_EQ(defaultGameSettings(), gameSettings(defaultSettings()));
    const Fields base = handedFields("");
    EXPECT_EQ(base.at("game.fovDegrees"), "45");
    EXPECT_EQ(base.at("session.headBob"), "true");
    EXPECT_EQ(base.at("session.screenShake"), "1");
}

} // namespace

} // namespace mirefell
