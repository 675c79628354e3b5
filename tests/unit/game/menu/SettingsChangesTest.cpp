// The lines the pause menu writes into config.txt for what the player changed.
#include "menu/SettingsChanges.hpp"
#include "settings/SettingsTable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using mirefell::ConfigChange;
using mirefell::Settings;

// `change` edits a copy of the default settings; `lines` holds the keys and values expected from
// that, in order.
struct ChangeCase {
    const char* name;
    std::function<void(Settings&)> change;
    std::vector<std::pair<std::string, std::string>> lines;
};

class SettingsChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(SettingsChanges, WritesOneLinePerChangedKey) {
    // Both sides start from the defaults, so a case must set a value that differs from the
    // default, or no line is written and it fails.
    const Settings before = mirefell::defaultSettings();
    Settings after = before;
    GetParam().change(after);
    std::vector<std::pair<std::string, std::string>> lines;
    // Turned into plain pairs so that the whole list, with its order and length, is compared in
    // one go.
    for (const ConfigChange& change : mirefell::settingsChanges(before, after)) {
        lines.emplace_back(change.key, change.value);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

// Whole numbers lose their decimals, so 70.0f becomes "70", while 0.25f keeps them. Switches are
// written as true or false, and the automatic render scale as the word auto.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsChanges,
    testing::Values(ChangeCase{"NothingChanged", [](Settings&) {}, {}},
                    ChangeCase{"FieldOfView", [](Settings& s) { s.fov = 70.0f; }, {{"fov", "70"}}},
                    ChangeCase{"DecimalKeepsItsFraction",
                               [](Settings& s) { s.mouseSensitivity = 0.25f; },
                               {{"mouse_sensitivity", "0.25"}}},
                    ChangeCase{"Switch", [](Settings& s) { s.headBob = false; }, {{"head_bob", "false"}}},
                    ChangeCase{"RenderScaleAuto",
                               [](Settings& s) { s.renderScaleAuto = true; },
                               {{"render_scale", "auto"}}},
                    ChangeCase{"VsyncOn", [](Settings& s) { s.vsync = true; }, {{"vsync", "true"}}},
                    ChangeCase{"WindowSizeInTableOrder",
                               [](Settings& s) {
                                   // Set in the opposite order to the expected lines: the settings
                                   // table decides the order, not the assignments.
                                   s.height = 360;
                                   s.width = 640;
                               },
                               {{"width", "640"}, {"height", "360"}}},
                    ChangeCase{"SeveralInTableOrder",
                               [](Settings& s) {
                                   // Again assigned back to front, now with a switch, a whole
                                   // number and a decimal together.
                                   s.torchFlicker = false;
                                   s.volume = 40;
                                   s.fov = 60.0f;
                               },
                               {{"fov", "60"}, {"volume", "40"}, {"torch_flicker", "false"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Back to the display's own choice: no line can say so, and an empty value would be refused on reading.
TEST(SettingsChangesUnset, VsyncBackToUnsetWritesNothing) {
    // Here the starting side is changed, because unset is the default. The two sides do differ,
    // and the list must still be empty.
    Settings before = mirefell::defaultSettings();
    before.vsync = false;
    const Settings after = mirefell::defaultSettings();
    EXPECT_TRUE(mirefell::settingsChanges(before, after).empty());
}

} // namespace
