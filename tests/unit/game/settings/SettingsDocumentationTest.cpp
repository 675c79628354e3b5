// The README's settings table and the manual page are written by hand for readers; the settings table
// is what the game reads. Each documented key must be a key of the table and each key of the table
// documented, with the table's default.
#include "settings/SettingsTable.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace mirefell {

namespace {

// Tests run from the source root.
std::string fileText(const char* path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text from the line `heading` to the next heading of the same kind (`next` starts it with its
// line feed), the last line's feed included.
std::string section(const std::string& text, const std::string& heading, const std::string& next) {
    const auto begin = text.find(heading);
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find(next, begin + heading.size());
    return text.substr(begin, end == std::string::npos ? end : end + 1 - begin);
}

// How the documentation writes a default: the value as config.txt takes it, or "unset".
std::string defaultText(const SettingRow& row) {
    return std::holds_alternative<Unset>(row.defaultValue) ? std::string("unset")
                                                           : formatSettingValue(row.defaultValue);
}

// The README's table rows, "| `key` | meaning | default |", as key -> default cell.
std::map<std::string, std::string> readmeRows() {
    const std::string text = section(fileText("README.md"), "\n## Configuration\n", "\n## ");
    std::map<std::string, std::string> rows;
    const std::regex row(R"(\n\| `([^`]+)` \|[^\n]*\| ([^|\n]*) \|)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        rows[(*it)[1].str()] = (*it)[2].str();
    }
    return rows;
}

TEST(SettingsDocumentation, ReadmeTableListsEveryKeyWithItsDefault) {
    const auto rows = readmeRows();
    ASSERT_FALSE(rows.empty()) << "no settings table under ## Configuration in README.md";
    for (const SettingRow& row : settingsTable()) {
        const auto found = rows.find(std::string(row.key));
        if (found == rows.end()) {
            ADD_FAILURE() << row.key << " has no row in the README's settings table";
            continue;
        }
        const std::string expected =
            std::holds_alternative<Unset>(row.defaultValue) ? "unset" : "`" + defaultText(row) + "`";
        EXPECT_TRUE(found->second.starts_with(expected))
            << row.key << ": the README gives the default '" << found->second << "', the game " << expected;
    }
    for (const auto& [key, cell] : rows) {
        EXPECT_NE(findSetting(key), nullptr) << "the README documents " << key << ", which the game ignores";
    }
}

// The manual page's SETTINGS entries: a tag line of keys (".B fov", ".BR width \", \" height") and a body
// that says "(default VALUE)".
std::map<std::string, std::string> manualEntries() {
    const std::string text = section(fileText("dist/mirefell.6"), "\n.SH SETTINGS\n", "\n.SH ");
    std::map<std::string, std::string> entries;
    const std::regex entry(R"(\.TP\n\.BR? ([^\n]*)\n((?:[^.\n][^\n]*\n|\.(?:B|BR|I|IR) [^\n]*\n)*))");
    const std::regex key(R"((?:^|\s)([a-z_]+)(?=\s|$))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator();
         ++it) {
        const std::string tag = (*it)[1].str();
        for (auto k = std::sregex_iterator(tag.begin(), tag.end(), key); k != std::sregex_iterator(); ++k) {
            entries[(*k)[1].str()] = (*it)[2].str();
        }
    }
    return entries;
}

TEST(SettingsDocumentation, ManualPageDescribesEveryKeyWithItsDefault) {
    const auto entries = manualEntries();
    ASSERT_FALSE(entries.empty()) << "no SETTINGS entries in dist/mirefell.6";
    for (const SettingRow& row : settingsTable()) {
        const auto found = entries.find(std::string(row.key));
        if (found == entries.end()) {
            ADD_FAILURE() << row.key << " has no entry in the SETTINGS of dist/mirefell.6";
            continue;
        }
        // roff spells a minus sign and a hyphen \-.
        const std::string value = std::regex_replace(defaultText(row), std::regex("-"), R"(\-)");
        EXPECT_NE(found->second.find("(default " + value + ")"), std::string::npos)
            << row.key << ": its manual entry does not say (default " << value << "):\n"
            << found->second;
    }
    for (const auto& [key, body] : entries) {
        EXPECT_NE(findSetting(key), nullptr)
            << "dist/mirefell.6 documents " << key << ", which the game ignores";
    }
}

} // namespace

} // namespace mirefell
