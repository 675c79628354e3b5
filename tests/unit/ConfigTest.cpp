/*
 * Feeds short config texts to the parser and compares the width, height and fullscreen it returns
 * with the values each case lists. The texts pass through a string stream, so these cases touch no
 * disk; one separate test goes through readConfig with a path that does not exist. Together they
 * pin down the defaults of 0, 0 and false, what counts as a usable value, and that a later usable
 * line replaces an earlier one.
 */
#include "app/Config.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct ConfigCase {
    // Doubles as the test name suffix, so it has to be unique in the list and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    const char* text;
    vesk::Config expected;
};

class ConfigFormat : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigFormat, ParsesAsDocumented) {
    std::istringstream in(GetParam().text);
    auto config = vesk::parseConfig(in);
    EXPECT_EQ(config.width, GetParam().expected.width);
    EXPECT_EQ(config.height, GetParam().expected.height);
    EXPECT_EQ(config.fullscreen, GetParam().expected.fullscreen);
}

// A number is read up to the first character that does not belong to it: 800px gives 800 and 12=3
// gives 12. A blank before the number is skipped, but a blank before the equals sign stays in the
// key, so "width " matches no field. Fullscreen takes only the exact text true. 99999999999 does
// not fit 32 bits, so the earlier 800 stays.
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

TEST(ReadConfig, MissingFileGivesDefaults) {
    auto config = vesk::readConfig("this/file/does/not/exist.txt");
    EXPECT_EQ(config.width, 0);
    EXPECT_EQ(config.height, 0);
    EXPECT_FALSE(config.fullscreen);
}

} // namespace
