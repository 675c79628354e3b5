// The settings table itself: each key once, defaults that read back, and rules that match the ranges.
#include "settings/SettingsTable.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mirefell {

namespace {

std::string describe(const SettingValue& value) {
    return std::holds_alternative<Unset>(value) ? std::string("unset") : formatSettingValue(value);
}

TEST(SettingsTable, EachKeyOnce) {
    std::set<std::string_view> keys;
    for (const SettingRow& row : settingsTable()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key << " has two rows";
        EXPECT_EQ(findSetting(row.key), &row) << row.key;
        EXPECT_FALSE(row.help.empty()) << row.key << " has no help";
    }
    EXPECT_EQ(findSetting("Fov"), nullptr);
    EXPECT_EQ(findSetting("fov "), nullptr);
}

// The defaults are the table's: defaultSettings() holds each, and each is a value its own row reads
// back from its text, so the documentation's default is one a player can write.
TEST(SettingsTable, DefaultsReadBack) {
    const Settings defaults = defaultSettings();
    for (const SettingRow& row : settingsTable()) {
        EXPECT_EQ(row.get(defaults), row.defaultValue) << row.key << ": " << describe(row.get(defaults));
        if (std::holds_alternative<Unset>(row.defaultValue)) {
            continue;
        }
        const std::string text = formatSettingValue(row.defaultValue);
        EXPECT_EQ(parseSettingValue(row, text), row.defaultValue) << row.key << "=" << text;
    }
}

// A row's range and its warning's words are written side by side: the words must name the bounds the
// parser applies, and the parser must take the bounds and refuse what lies past them.
TEST(SettingsTable, RangesMatchTheirRules) {
    for (const SettingRow& row : settingsTable()) {
        if (row.type != SettingType::Whole && row.type != SettingType::Decimal) {
            continue;
        }
        const bool whole = row.type == SettingType::Whole;
        auto value = [whole](float number) {
            return whole ? SettingValue{static_cast<std::int32_t>(number)} : SettingValue{number};
        };
        const std::string low = formatSettingValue(value(row.min));
        const std::string high = formatSettingValue(value(row.max));
        EXPECT_NE(row.refusal.find(" " + low), std::string_view::npos) << row.key << ": " << row.refusal;
        EXPECT_NE(row.refusal.find(" " + high), std::string_view::npos) << row.key << ": " << row.refusal;
        EXPECT_EQ(parseSettingValue(row, high), value(row.max)) << row.key << "=" << high;
        EXPECT_EQ(parseSettingValue(row, low).has_value(), !row.aboveMin) << row.key << "=" << low;
        const std::string past = whole ? std::to_string(static_cast<int>(row.max) + 1) : high + ".01";
        const std::string before = whole ? std::to_string(static_cast<int>(row.min) - 1) : "-" + high;
        EXPECT_FALSE(parseSettingValue(row, past)) << row.key << "=" << past;
        EXPECT_FALSE(parseSettingValue(row, before)) << row.key << "=" << before;
    }
}

// A menu writes what it formats; the file must read it back as the same value.
TEST(SettingsTable, FormattedValuesReadBack) {
    struct Case {
        const char* key;
        SettingValue value;
        const char* text;
    };
    for (const Case& c : {Case{"fov", 62.5f, "62.5"}, Case{"mouse_sensitivity", 0.3f, "0.3"},
                          Case{"render_scale", Automatic{}, "auto"}, Case{"render_scale", 0.75f, "0.75"},
                          Case{"volume", std::int32_t{7}, "7"}, Case{"vsync", false, "false"},
                          Case{"width", std::int32_t{-5}, "-5"}, Case{"fullscreen", true, "true"}}) {
        EXPECT_EQ(formatSettingValue(c.value), c.text) << c.key;
        EXPECT_EQ(parseSettingValue(*findSetting(c.key), c.text), c.value) << c.key << "=" << c.text;
    }
}

} // namespace

} // namespace mirefell
