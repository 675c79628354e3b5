// The manual page is written by hand: every option the usage line names must be described in it.
#include "LaunchOptions.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace mirefell {

namespace {

TEST(ManualPage, DescribesEveryOptionOfTheUsage) {
    // Tests run from the source root.
    std::ifstream file("dist/mirefell.6");
    ASSERT_TRUE(file) << "dist/mirefell.6 is missing";
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Only the OPTIONS section counts: an option merely mentioned elsewhere is not described.
    const auto begin = text.find("\n.SH OPTIONS\n");
    ASSERT_NE(begin, std::string::npos) << "dist/mirefell.6 has no OPTIONS section";
    const std::string page = text.substr(begin, text.find("\n.SH ", begin + 1) - begin);
    const std::string usage(launchUsage());
    // An option's name may have hyphens inside it (--timedemo-csv), and is not the start of a longer one.
    const std::regex option("--[a-z]+(-[a-z]+)*");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator();
         ++it) {
        ++options;
        // roff spells every minus sign \-; an option's entry is a line of bold text (.B, .BI or .BR), where
        // the name ends before anything that would make it a longer name.
        const std::string spelled = std::regex_replace(it->str(), std::regex("-"), R"(\\-)");
        const std::regex entry("\\n\\.(B|BI|BR) [^\\n]*" + spelled + R"((?![a-z0-9]|\\-))");
        EXPECT_TRUE(std::regex_search(page, entry))
            << it->str() << " has no entry in the OPTIONS of dist/mirefell.6";
    }
    EXPECT_GE(options, 8) << usage;
}

} // namespace

} // namespace mirefell
