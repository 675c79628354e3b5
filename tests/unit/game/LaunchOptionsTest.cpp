/*
 * Runs argument lists through the command-line parser, which returns either filled-in options or
 * an error text. Accepted lists are compared field by field with the expected values; refused ones
 * must give an error containing a certain fragment. The data folder, version and CSV options have
 * small tables of their own, and the usage text is searched for every option name. The lists start
 * at the first option, without a program name, since a bare word is refused.
 */
#include "LaunchOptions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

using Autoplay = LaunchOptions::Autoplay;

// Lets a test write a braced list in the call. The vector lives until the parser has returned.
std::expected<LaunchOptions, std::string> parse(std::vector<std::string_view> args) {
    return parseLaunchOptions(args);
}

TEST(LaunchOptions, NoArgumentsPlaysAsBefore) {
    auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->seed);
    EXPECT_FALSE(options->timedemo);
    EXPECT_EQ(options->autoplay, Autoplay::Off);
    // One game is the default even with autoplay off, so the accepted cases expect 1 wherever
    // --games is absent.
    EXPECT_EQ(options->games, 1u);
}

// The arguments view string literals, which live as long as the program, so cases can be copied
// and stored freely. An empty optional means the option was not given, which keeps an explicit
// seed of 0 apart from no seed.
struct GoodCase {
    const char* name;
    std::vector<std::string_view> args;
    std::optional<std::uint32_t> seed;
    bool timedemo;
    Autoplay autoplay;
    std::uint32_t games;
    // Width and height come last with defaults, so cases that do not set a window size can leave
    // them out.
    std::optional<std::uint32_t> width = std::nullopt;
    std::optional<std::uint32_t> height = std::nullopt;
};

class LaunchOptionsAccepts : public testing::TestWithParam<GoodCase> {};

TEST_P(LaunchOptionsAccepts, ReadsEveryField) {
    const GoodCase& c = GetParam();
    auto options = parseLaunchOptions(c.args);
    // Fatal, because the lines below read through `options` and there is no value to read after an
    // error.
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->seed, c.seed);
    EXPECT_EQ(options->timedemo, c.timedemo);
    EXPECT_EQ(options->autoplay, c.autoplay);
    EXPECT_EQ(options->games, c.games);
    EXPECT_EQ(options->width, c.width);
    EXPECT_EQ(options->height, c.height);
}

// Covers both spellings, "--seed 42" and "--seed=7", and the edges of the ranges: 4294967295 is
// the largest 32-bit seed, 16 is accepted as a width and 16384 as a height. A repeated option is
// no error; the later value replaces the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsAccepts,
    testing::Values(
        GoodCase{"SeedSeparate", {"--seed", "42"}, 42u, false, Autoplay::Off, 1},
        GoodCase{"SeedInline", {"--seed=7"}, 7u, false, Autoplay::Off, 1},
        GoodCase{"SeedZero", {"--seed", "0"}, 0u, false, Autoplay::Off, 1},
        GoodCase{"SeedLargest", {"--seed", "4294967295"}, 4294967295u, false, Autoplay::Off, 1},
        GoodCase{"Timedemo", {"--timedemo"}, std::nullopt, true, Autoplay::Off, 1},
        GoodCase{"TimedemoSeed", {"--timedemo", "--seed", "3"}, 3u, true, Autoplay::Off, 1},
        GoodCase{"Autoplay", {"--autoplay"}, std::nullopt, false, Autoplay::Play, 1},
        GoodCase{"AutoplayIdle", {"--autoplay=idle"}, std::nullopt, false, Autoplay::Idle, 1},
        GoodCase{
            "AutoplayGames", {"--autoplay", "--games", "3", "--seed", "1"}, 1u, false, Autoplay::Play, 3},
        GoodCase{"LastSeedWins", {"--seed", "1", "--seed=2"}, 2u, false, Autoplay::Off, 1},
        GoodCase{"TimedemoWindowSize",
                 {"--timedemo", "--width", "640", "--height=360"},
                 std::nullopt,
                 true,
                 Autoplay::Off,
                 1,
                 640u,
                 360u},
        GoodCase{"WidthAlone", {"--width=16"}, std::nullopt, false, Autoplay::Off, 1, 16u, std::nullopt},
        GoodCase{"HeightLargest",
                 {"--height", "16384"},
                 std::nullopt,
                 false,
                 Autoplay::Off,
                 1,
                 std::nullopt,
                 16384u}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string_view> args;
    // Either the option's name or the rejected value, whichever the user needs to find the
    // mistake.
    const char* mentions; // the error names what was wrong
};

class LaunchOptionsRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(LaunchOptionsRefuses, WithAnErrorNamingTheFault) {
    const BadCase& c = GetParam();
    auto options = parseLaunchOptions(c.args);
    ASSERT_FALSE(options);
    // Looks for a fragment rather than the full message, so the wording can change as long as the
    // fault is still named.
    EXPECT_NE(options.error().find(c.mentions), std::string::npos) << options.error();
}

// Several cases sit one step past an accepted value: seed 4294967296, width 15, height 16385. The
// huge seed does not fit 64 bits either, so it must be caught as an overflow and not wrap to some
// valid number. Others break rules between options: --games needs --autoplay, and --autoplay
// excludes both --timedemo and --timedemo-csv. Options that take no value refuse one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchOptionsRefuses,
    testing::Values(
        BadCase{"Unknown", {"--fly"}, "--fly"}, BadCase{"Positional", {"dungeon"}, "dungeon"},
        BadCase{"SeedMissing", {"--seed"}, "--seed"}, BadCase{"SeedWord", {"--seed", "abc"}, "abc"},
        BadCase{"SeedTrailing", {"--seed", "12x"}, "12x"}, BadCase{"SeedNegative", {"--seed", "-1"}, "-1"},
        BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "4294967296"},
        BadCase{"SeedEmpty", {"--seed="}, "--seed"},
        BadCase{"SeedHuge", {"--seed", "99999999999999999999999"}, "99999999999999999999999"},
        BadCase{"GamesZero", {"--autoplay", "--games", "0"}, "--games"},
        BadCase{"GamesWithoutAutoplay", {"--games", "2"}, "--autoplay"},
        BadCase{"AutoplayOtherValue", {"--autoplay=fast"}, "fast"},
        BadCase{"TimedemoValue", {"--timedemo=1"}, "--timedemo=1"},
        BadCase{"TimedemoAndAutoplay", {"--timedemo", "--autoplay"}, "--timedemo"},
        BadCase{"WidthMissing", {"--width"}, "--width"}, BadCase{"WidthWord", {"--width", "wide"}, "wide"},
        BadCase{"WidthTooSmall", {"--width", "15"}, "--width"},
        BadCase{"HeightTooLarge", {"--height=16385"}, "16385"},
        BadCase{"HeightNegative", {"--height", "-360"}, "-360"}, BadCase{"DataMissing", {"--data"}, "--data"},
        BadCase{"DataEmpty", {"--data="}, "--data"}, BadCase{"VersionValue", {"--version=1"}, "--version=1"},
        BadCase{"TimedemoCsvMissing", {"--timedemo-csv"}, "--timedemo-csv"},
        BadCase{"TimedemoCsvEmpty", {"--timedemo-csv="}, "--timedemo-csv"},
        BadCase{"TimedemoCsvAndAutoplay", {"--autoplay", "--timedemo-csv", "f.csv"}, "--timedemo"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(LaunchOptions, DataFolderAndVersion) {
    struct Case {
        std::vector<std::string_view> args;
        std::optional<std::string> data;
        bool version;
    };
    // The folder is kept as typed, so "../assets" stays relative. Given twice, the last one
    // counts, and --version can be combined with it.
    for (const Case& c :
         {Case{{}, std::nullopt, false}, Case{{"--data", "/opt/mire"}, "/opt/mire", false},
          Case{{"--data=../assets", "--version"}, "../assets", true},
          Case{{"--data", "a", "--data", "b"}, "b", false}, Case{{"--version"}, std::nullopt, true}}) {
        auto options = parseLaunchOptions(c.args);
        ASSERT_TRUE(options) << options.error();
        EXPECT_EQ(options->data, c.data) << testing::PrintToString(c.args);
        EXPECT_EQ(options->version, c.version) << testing::PrintToString(c.args);
    }
}

// Naming a CSV file is enough to turn the timedemo on. Adding --timedemo as well is allowed and
// changes nothing, and of two files the last is used.
TEST(LaunchOptions, TimedemoCsvRunsTheTimedemo) {
    struct Case {
        std::vector<std::string_view> args;
        bool timedemo;
        std::optional<std::string> csv;
    };
    for (const Case& c : {Case{{"--timedemo"}, true, std::nullopt},
                          Case{{"--timedemo-csv", "out/frames.csv"}, true, "out/frames.csv"},
                          Case{{"--timedemo-csv=a.csv", "--timedemo"}, true, "a.csv"},
                          Case{{"--timedemo-csv", "a.csv", "--timedemo-csv", "b.csv"}, true, "b.csv"}}) {
        auto options = parseLaunchOptions(c.args);
        ASSERT_TRUE(options) << options.error();
        EXPECT_EQ(options->timedemo, c.timedemo) << testing::PrintToString(c.args);
        EXPECT_EQ(options->timedemoCsv, c.csv) << testing::PrintToString(c.args);
    }
}

// An option added to the parser should be added to this list too, as the list is written by hand
// and not taken from the parser.
TEST(LaunchOptions, UsageNamesEveryOption) {
    for (const char* option : {"--seed", "--timedemo", "--timedemo-csv", "--autoplay", "--games", "--width",
                               "--height", "--data", "--version"}) {
        EXPECT_NE(launchUsage().find(option), std::string_view::npos) << option;
    }
}

} // namespace

} // namespace mirefell
