// config.txt read through the settings table: the file's format, every key's values and the warnings.
#include "settings/SettingsFile.hpp"
#include "LogCapture.hpp"
#include "settings/SettingsTable.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace mirefell {

namespace {

// The three settings that ConfigFormat compares. A key that is missing or refused leaves its
// default, so 0, 0 and false stand for "nothing usable in the file", as the Empty case shows.
struct WindowRequest {
    std::int32_t width;
    std::int32_t height;
    bool fullscreen;
};

// One config text and the window values it must give. The name becomes the end of the test's name,
// so it must be unique in the suite and hold only letters and digits, as GoogleTest asks.
struct ConfigCase {
    const char* name;
    const char* text;
    WindowRequest expected;
};

class ConfigFormat : public testing::TestWithParam<ConfigCase> {};

// The text is parsed from a string stream, so no file is touched. Only the resulting values are
// checked here: a refused line such as width=abc also logs a warning, and ConfigWarning below
// compares those words.
TEST_P(ConfigFormat, ParsesAsDocumented) {
    std::istringstream in(GetParam().text);
    auto config = parseSettings(in);
    EXPECT_EQ(config.width, GetParam().expected.width);
    EXPECT_EQ(config.height, GetParam().expected.height);
    EXPECT_EQ(config.fullscreen, GetParam().expected.fullscreen);
}

// Width and height take the number at the front of the value and drop the rest: 800px gives 800
// and 12=3 gives 12, since the key ends at the first equals sign. A blank before the number is
// skipped, but a plus sign is not accepted. Keys are compared exactly, so "width ", "#width" and a
// width behind a byte order mark match nothing, while the height line after the mark still counts.
// A refused value leaves an earlier good one standing. The lowest limit is written as a
// subtraction because 2147483648 does not fit in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFormat,
    testing::Values(ConfigCase{"Empty", "", {0, 0, false}},
                    ConfigCase{"Complete", "width=1920\nheight=1080\nfullscreen=true\n", {1920, 1080, true}},
                    ConfigCase{"SizeOnly", "width=800\nheight=600\n", {800, 600, false}},
                    ConfigCase{"TrailingUnit", "width=800px\n", {800, 0, false}},
                    ConfigCase{"PlusSign", "width=+640\n", {640, 0, false}},
                    ConfigCase{"NegativeKept", "width=-5\n", {-5, 0, false}},
                    ConfigCase{"LeadingBlankInValue", "height= 600\n", {0, 600, false}},
                    ConfigCase{"BlanksAroundEquals", "width = 800\n", {0, 0, false}},
                    ConfigCase{"FullscreenUpper", "fullscreen=TRUE\n", {0, 0, false}},
                    ConfigCase{"FullscreenBlank", "fullscreen= true\n", {0, 0, false}},
                    ConfigCase{"FullscreenYes", "fullscreen=yes\n", {0, 0, false}},
                    ConfigCase{"FullscreenOne", "fullscreen=1\n", {0, 0, false}},
                    ConfigCase{"LastLineWins", "fullscreen=true\nwidth=5\nfullscreen=false\n", {5, 0, false}},
                    ConfigCase{"EmptyKey", "=5\nwidth\nwidth=7\n", {7, 0, false}},
                    ConfigCase{"NoFinalNewline", "width=800\nheight=600", {800, 600, false}},
                    ConfigCase{"Crlf", "width=800\r\nheight=600\r\nfullscreen=true\r\n", {800, 600, true}},
                    ConfigCase{"ByteOrderMark", "\xEF\xBB\xBFwidth=800\nheight=600\n", {0, 600, false}},
                    ConfigCase{"HashIsNotComment", "#width=5\n", {0, 0, false}},
                    ConfigCase{"ValueWithEquals", "width=12=3\n", {12, 0, false}},
                    ConfigCase{"CaseSensitiveKey", "Width=800\n", {0, 0, false}},
                    ConfigCase{"NonNumericKeepsEarlier", "width=800\nwidth=abc\n", {800, 0, false}},
                    ConfigCase{"OutOfRangeKeepsEarlier",
                               "width=800\nwidth=99999999999\nheight=-99999999999\n",
                               {800, 0, false}},
                    ConfigCase{"Int32Limits",
                               "width=2147483647\nheight=-2147483648\n",
                               {2147483647, -2147483647 - 1, false}}),
    [](const auto& info) { return info.param.name; });

// The settings keys: each case gives the file, the settings it yields and the one key a warning must
// name (or none).
struct SettingsCase {
    const char* name;
    const char* text;
    float mouseSensitivity;
    float fov;
    // Has three states: a file without a vsync line, or with a refused one, leaves it empty, which
    // must stay distinct from false.
    std::optional<bool> vsync;
    std::int32_t volume;
    // The key as it is written in the file, without the equals sign.
    const char* warnedKey; // nullptr: no warning at all
    // From here on the members start at the settings' own defaults, so a case may stop at the last
    // value it changes. The initialisers are positional: TorchFlickerOff has to spell out 1.0f,
    // 100, true, false and 30.0f before it reaches its false. A new member therefore belongs at
    // the end, with the key's default as its initialiser.
    float renderScale = 1.0f;
    std::int32_t screenShake = 100;
    bool headBob = true;
    // Kept apart from the number: after render_scale=0.5 and then auto, renderScale is still 0.5
    // and this is true. A number that follows auto sets it back to false.
    bool renderScaleAuto = false;
    float targetFps = 30.0f;
    bool torchFlicker = true;
};

class ConfigSettings : public testing::TestWithParam<SettingsCase> {};

// Counts the matches of the needle, not lines. The two agree here as long as a log line holds the
// needle once, so a second "warning" inside one message would make the count 2.
int countLines(const std::string& text, const std::string& needle) {
    int count = 0;
    // Each search starts one character past the last match, so overlapping matches count too ("aa"
    // is found twice in "aaa"). A start beyond the end of the text gives npos, which ends the
    // loop.
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Checks every member of the case, not just the one its key sets, so a value that lands in another
// setting fails as well. The expected warning is then looked up in the captured log.
TEST_P(ConfigSettings, ParsesAsDocumented) {
    const SettingsCase& c = GetParam();
    // Must exist before parseSettings runs, or the warnings of the parse would not be in its text.
    LogCapture log;
    std::istringstream in(c.text);
    auto config = parseSettings(in);
    // The message is built at this point, so it has to follow the parse for the log to be in it.
    // It is attached to every failure reported below it in this test.
    SCOPED_TRACE(testing::Message() << "config.txt:\n" << c.text << "\nlog:\n" << log.text());
    EXPECT_FLOAT_EQ(config.mouseSensitivity, c.mouseSensitivity);
    EXPECT_FLOAT_EQ(config.fov, c.fov);
    // Compares the optionals themselves: an empty one equals only another empty one, so a false
    // where unset is expected fails.
    EXPECT_EQ(config.vsync, c.vsync);
    EXPECT_EQ(config.volume, c.volume);
    EXPECT_FLOAT_EQ(config.renderScale, c.renderScale);
    EXPECT_EQ(config.screenShake, c.screenShake);
    EXPECT_EQ(config.headBob, c.headBob);
    EXPECT_EQ(config.renderScaleAuto, c.renderScaleAuto);
    EXPECT_FLOAT_EQ(config.targetFps, c.targetFps);
    EXPECT_EQ(config.torchFlicker, c.torchFlicker);
    // Without a warned key the word "warning" may not occur in the log at all, so a case that
    // expects a quiet parse fails on a warning about any key.
    if (c.warnedKey == nullptr) {
        EXPECT_EQ(log.text().find("warning"), std::string::npos);
    } else {
        // Exactly one, even when the file has several lines for the key: with fov=60 and then
        // fov=120 only the second line may be reported.
        EXPECT_EQ(countLines(log.text(), "warning"), 1);
        // Passes when the text is found. The word before the key and the equals sign after it pin
        // the whole key, so a longer key that merely contains this one does not match.
        EXPECT_NE(log.text().find(std::string("ignoring ") + c.warnedKey + "="), std::string::npos);
    }
}

// Gives the empty optional a short name, so that the cases below show at a glance where vsync was
// not set.
constexpr std::optional<bool> kUnset = std::nullopt;

// Decimals are read more strictly than width: 60deg or a leading blank refuses the whole value,
// and fov stays at 45. In the limit cases with two lines only the last value shows in the result;
// that the first was accepted too is proved by the absence of a warning. An out-of-range value
// keeps the earlier one, so render_scale=0.75 followed by 2 gives 0.75 and one warning. Unknown
// keys, among them "Fov" and "fov " with a blank, are passed over without a word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigSettings,
    testing::Values(
        SettingsCase{"NoneGiven", "width=800\n", 0.1f, 45.0f, kUnset, 100, nullptr},
        SettingsCase{"AllGiven", "mouse_sensitivity=0.25\nfov=70\nvsync=true\nvolume=40\n", 0.25f, 70.0f,
                     true, 40, nullptr},
        SettingsCase{"VsyncOff", "vsync=false\n", 0.1f, 45.0f, false, 100, nullptr},
        SettingsCase{"FovLimits", "fov=30\nfov=100\n", 0.1f, 100.0f, kUnset, 100, nullptr},
        SettingsCase{"FovDecimal", "fov=62.5\n", 0.1f, 62.5f, kUnset, 100, nullptr},
        SettingsCase{"VolumeLimits", "volume=100\nvolume=0\n", 0.1f, 45.0f, kUnset, 0, nullptr},
        SettingsCase{"SensitivityWhole", "mouse_sensitivity=2\n", 2.0f, 45.0f, kUnset, 100, nullptr},
        SettingsCase{"LastLineWins", "fov=60\nfov=80\nvsync=true\nvsync=false\n", 0.1f, 80.0f, false, 100,
                     nullptr},
        SettingsCase{"Crlf", "fov=90\r\nvsync=true\r\nvolume=5\r\n", 0.1f, 90.0f, true, 5, nullptr},
        SettingsCase{"FovBelowRange", "fov=29.9\n", 0.1f, 45.0f, kUnset, 100, "fov"},
        SettingsCase{"FovAboveRangeKeepsEarlier", "fov=60\nfov=120\n", 0.1f, 60.0f, kUnset, 100, "fov"},
        SettingsCase{"FovWithUnit", "fov=60deg\n", 0.1f, 45.0f, kUnset, 100, "fov"},
        SettingsCase{"FovLeadingBlank", "fov= 60\n", 0.1f, 45.0f, kUnset, 100, "fov"},
        SettingsCase{"FovEmpty", "fov=\n", 0.1f, 45.0f, kUnset, 100, "fov"},
        SettingsCase{"FovNotANumber", "fov=nan\n", 0.1f, 45.0f, kUnset, 100, "fov"},
        SettingsCase{"SensitivityZero", "mouse_sensitivity=0\n", 0.1f, 45.0f, kUnset, 100,
                     "mouse_sensitivity"},
        SettingsCase{"SensitivityNegative", "mouse_sensitivity=-0.2\n", 0.1f, 45.0f, kUnset, 100,
                     "mouse_sensitivity"},
        SettingsCase{"SensitivityInfinite", "mouse_sensitivity=inf\n", 0.1f, 45.0f, kUnset, 100,
                     "mouse_sensitivity"},
        SettingsCase{"SensitivityComma", "mouse_sensitivity=0,2\n", 0.1f, 45.0f, kUnset, 100,
                     "mouse_sensitivity"},
        SettingsCase{"VsyncUpper", "vsync=TRUE\n", 0.1f, 45.0f, kUnset, 100, "vsync"},
        SettingsCase{"VsyncOne", "vsync=1\n", 0.1f, 45.0f, kUnset, 100, "vsync"},
        SettingsCase{"VolumeAboveRange", "volume=101\n", 0.1f, 45.0f, kUnset, 100, "volume"},
        SettingsCase{"VolumeNegative", "volume=-1\n", 0.1f, 45.0f, kUnset, 100, "volume"},
        SettingsCase{"VolumeDecimal", "volume=50.5\n", 0.1f, 45.0f, kUnset, 100, "volume"},
        SettingsCase{"VolumeHuge", "volume=99999999999999\n", 0.1f, 45.0f, kUnset, 100, "volume"},
        SettingsCase{"RenderScaleLimits", "render_scale=0.25\n", 0.1f, 45.0f, kUnset, 100, nullptr, 0.25f},
        SettingsCase{"RenderScaleFull", "render_scale=0.5\nrender_scale=1\n", 0.1f, 45.0f, kUnset, 100,
                     nullptr, 1.0f},
        SettingsCase{"RenderScaleBelowRange", "render_scale=0.2\n", 0.1f, 45.0f, kUnset, 100, "render_scale"},
        SettingsCase{"RenderScaleAboveRangeKeepsEarlier", "render_scale=0.75\nrender_scale=2\n", 0.1f, 45.0f,
                     kUnset, 100, "render_scale", 0.75f},
        SettingsCase{"RenderScalePercent", "render_scale=75%\n", 0.1f, 45.0f, kUnset, 100, "render_scale"},
        SettingsCase{"ScreenShakeOff", "screen_shake=0\n", 0.1f, 45.0f, kUnset, 100, nullptr, 1.0f, 0},
        SettingsCase{"ScreenShakeHalfLastWins", "screen_shake=100\nscreen_shake=50\n", 0.1f, 45.0f, kUnset,
                     100, nullptr, 1.0f, 50},
        SettingsCase{"ScreenShakeAboveRange", "screen_shake=30\nscreen_shake=101\n", 0.1f, 45.0f, kUnset, 100,
                     "screen_shake", 1.0f, 30},
        SettingsCase{"ScreenShakeNegative", "screen_shake=-5\n", 0.1f, 45.0f, kUnset, 100, "screen_shake"},
        SettingsCase{"ScreenShakePercentSign", "screen_shake=50%\n", 0.1f, 45.0f, kUnset, 100,
                     "screen_shake"},
        SettingsCase{"HeadBobOff", "head_bob=false\n", 0.1f, 45.0f, kUnset, 100, nullptr, 1.0f, 100, false},
        SettingsCase{"HeadBobBackOn", "head_bob=false\nhead_bob=true\n", 0.1f, 45.0f, kUnset, 100, nullptr},
        SettingsCase{"HeadBobZero", "head_bob=0\n", 0.1f, 45.0f, kUnset, 100, "head_bob"},
        SettingsCase{"HeadBobOffSpelledOut", "head_bob=off\n", 0.1f, 45.0f, kUnset, 100, "head_bob"},
        SettingsCase{"TorchFlickerOff", "torch_flicker=false\n", 0.1f, 45.0f, kUnset, 100, nullptr, 1.0f, 100,
                     true, false, 30.0f, false},
        SettingsCase{"TorchFlickerMalformedKeepsEarlier", "torch_flicker=false\ntorch_flicker=no\n", 0.1f,
                     45.0f, kUnset, 100, "torch_flicker", 1.0f, 100, true, false, 30.0f, false},
        SettingsCase{"RenderScaleAuto", "render_scale=auto\n", 0.1f, 45.0f, kUnset, 100, nullptr, 1.0f, 100,
                     true, true},
        SettingsCase{"RenderScaleAutoThenNumber", "render_scale=auto\nrender_scale=0.5\n", 0.1f, 45.0f,
                     kUnset, 100, nullptr, 0.5f, 100, true, false},
        SettingsCase{"RenderScaleNumberThenAuto", "render_scale=0.5\nrender_scale=auto\n", 0.1f, 45.0f,
                     kUnset, 100, nullptr, 0.5f, 100, true, true},
        SettingsCase{"RenderScaleAutoUpper", "render_scale=AUTO\n", 0.1f, 45.0f, kUnset, 100, "render_scale"},
        SettingsCase{"TargetFps", "render_scale=auto\ntarget_fps=60\n", 0.1f, 45.0f, kUnset, 100, nullptr,
                     1.0f, 100, true, true, 60.0f},
        SettingsCase{"TargetFpsLimits", "target_fps=10\ntarget_fps=144.5\n", 0.1f, 45.0f, kUnset, 100,
                     nullptr, 1.0f, 100, true, false, 144.5f},
        SettingsCase{"TargetFpsBelowRange", "target_fps=9\n", 0.1f, 45.0f, kUnset, 100, "target_fps"},
        SettingsCase{"TargetFpsAboveRangeKeepsEarlier", "target_fps=40\ntarget_fps=241\n", 0.1f, 45.0f,
                     kUnset, 100, "target_fps", 1.0f, 100, true, false, 40.0f},
        SettingsCase{"TargetFpsWord", "target_fps=fast\n", 0.1f, 45.0f, kUnset, 100, "target_fps"},
        SettingsCase{"UnknownKeysSilent", "music=on\nFov=60\nfov =60\n", 0.1f, 45.0f, kUnset, 100, nullptr}),
    [](const auto& info) { return info.param.name; });

// The warning's words, one refused value of every key: each says what the key takes (a key's rule once
// fell back to another key's, and torch_flicker=no asked for a whole number).
struct WarningCase {
    const char* name;
    // A single line without a newline at its end, so the cases also show that an unfinished last
    // line is read and reported.
    const char* line;
    // The message without its "warning: " prefix and its newline, both of which the test adds.
    const char* warning;
};

class ConfigWarning : public testing::TestWithParam<WarningCase> {};

// Compares the entire log and not a part of it, so a second message or any other output during the
// parse fails the case too.
TEST_P(ConfigWarning, NamesTheKeysRule) {
    LogCapture log;
    std::istringstream in(GetParam().line);
    // The settings are dropped on purpose: this test is about the log alone.
    parseSettings(in);
    EXPECT_EQ(log.text(), std::string("warning: ") + GetParam().warning + "\n") << GetParam().line;
}

// The refused text is quoted as it stands in the file, including an empty value (height=) and a
// percent sign (50%). Each value breaks its key's rule in a way the words explain:
// mouse_sensitivity=0 is the excluded lower bound, volume=101 is one past the upper one, and
// vsync=on is neither true nor false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigWarning,
    testing::Values(
        WarningCase{"Width", "width=wide", "config.txt: ignoring width=wide (not a 32-bit integer)"},
        WarningCase{"Height", "height=", "config.txt: ignoring height= (not a 32-bit integer)"},
        WarningCase{"MouseSensitivity", "mouse_sensitivity=0",
                    "config.txt: ignoring mouse_sensitivity=0 (expected a decimal above 0, at most 10)"},
        WarningCase{"Fov", "fov=abc",
                    "config.txt: ignoring fov=abc (expected vertical degrees from 30 to 100)"},
        WarningCase{"Vsync", "vsync=on", "config.txt: ignoring vsync=on (expected true or false)"},
        WarningCase{"Volume", "volume=101",
                    "config.txt: ignoring volume=101 (expected a whole number from 0 to 100)"},
        WarningCase{"RenderScale", "render_scale=full",
                    "config.txt: ignoring render_scale=full (expected a decimal from 0.25 to 1, or auto)"},
        WarningCase{"TargetFps", "target_fps=1000",
                    "config.txt: ignoring target_fps=1000 (expected frames per second from 10 to 240)"},
        WarningCase{"ScreenShake", "screen_shake=50%",
                    "config.txt: ignoring screen_shake=50% (expected a whole number from 0 to 100)"},
        WarningCase{"HeadBob", "head_bob=1", "config.txt: ignoring head_bob=1 (expected true or false)"},
        WarningCase{"TorchFlicker", "torch_flicker=no",
                    "config.txt: ignoring torch_flicker=no (expected true or false)"}),
    [](const auto& info) { return info.param.name; });

// A file that cannot be found is no error: the caller gets usable settings. The three window
// values are also checked as literals, because the comparison with defaultSettings() alone would
// still pass if both sides changed together.
TEST(ReadConfig, MissingFileGivesDefaults) {
    auto config = readSettings("this/file/does/not/exist.txt");
    EXPECT_EQ(config.width, 0);
    EXPECT_EQ(config.height, 0);
    EXPECT_FALSE(config.fullscreen);
    EXPECT_EQ(config, defaultSettings());
}

} // namespace

} // namespace mirefell
