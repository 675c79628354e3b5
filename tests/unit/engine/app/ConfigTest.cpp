// The shape of config.txt: key=value lines, split at the first "=", nothing trimmed.
#include "app/Config.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

struct EntriesCase {
    const char* name;
    const char* text;
    // Compared as an ordered list, so repeated keys and their order in the text count: width may
    // appear twice, with 800 before 5.
    std::vector<vesk::ConfigEntry> expected;
};

class ConfigEntries : public testing::TestWithParam<EntriesCase> {};

TEST_P(ConfigEntries, SplitAsDocumented) {
    std::istringstream in(GetParam().text);
    EXPECT_EQ(vesk::parseConfigEntries(in), GetParam().expected) << GetParam().text;
}

// Only one carriage return is taken off the end of a line, so 6\r\r leaves 6\r. A line without an
// equals sign yields no entry, while an empty key or value still does. Unknown keys such as fov
// are kept, and so is a byte order mark, which becomes part of the first key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigEntries,
    testing::Values(
        EntriesCase{"Empty", "", {}},
        EntriesCase{
            "InFileOrder", "width=800\nfov=60\nwidth=5\n", {{"width", "800"}, {"fov", "60"}, {"width", "5"}}},
        EntriesCase{"NothingTrimmed", "width = 800\n", {{"width ", " 800"}}},
        EntriesCase{"FirstEqualsSplits", "width=12=3\n", {{"width", "12=3"}}},
        EntriesCase{"EmptyKeyAndValue", "=5\nfov=\n", {{"", "5"}, {"fov", ""}}},
        EntriesCase{"LinesWithoutEqualsSkipped", "width\n\nfov=1\n", {{"fov", "1"}}},
        EntriesCase{"NoFinalNewline", "width=800\nheight=600", {{"width", "800"}, {"height", "600"}}},
        EntriesCase{"Crlf", "width=800\r\nfullscreen=true\r\n", {{"width", "800"}, {"fullscreen", "true"}}},
        EntriesCase{"OnlyTheLastCarriageReturn", "fov=6\r\r\n", {{"fov", "6\r"}}},
        EntriesCase{"ByteOrderMarkInKey", "\xEF\xBB\xBFwidth=800\n", {{"\xEF\xBB\xBFwidth", "800"}}},
        EntriesCase{"HashIsNotComment", "#width=5\n", {{"#width", "5"}}}),
    [](const auto& info) { return info.param.name; });

// A file that cannot be opened gives an empty list, the same result as an empty text.
TEST(ReadConfigEntries, MissingFileHasNone) {
    EXPECT_TRUE(vesk::readConfigEntries("this/file/does/not/exist.txt").empty());
}

} // namespace
