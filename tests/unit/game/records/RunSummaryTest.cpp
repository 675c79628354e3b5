// The lines the end screens show for a finished game.
#include "records/RunSummary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using mirefell::formatPlayTime;
using mirefell::RunSummary;
using mirefell::summaryLines;

// The expected text has minutes and two-digit seconds; hours appear only once there are some, and
// then the minutes are padded too.
struct TimeCase {
    const char* name;
    double seconds;
    const char* shown;
};

class PlayTime : public testing::TestWithParam<TimeCase> {};

TEST_P(PlayTime, ReadsLikeAClock) {
    EXPECT_EQ(formatPlayTime(GetParam().seconds), GetParam().shown) << GetParam().seconds << " s";
}

// 272.4 s is 4 x 60 + 32.4, shown as 4:32, and 3725 s is 3600 + 2 x 60 + 5, shown as 1:02:05.
// Negative, NaN and infinite times have no clock reading and must fall back to 0:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTime,
    testing::Values(TimeCase{"Zero", 0.0, "0:00"},
                    // Rounded down: a run is never shown faster than it was.
                    TimeCase{"SevenAndAHalf", 7.9, "0:07"}, TimeCase{"JustUnderAMinute", 59.999, "0:59"},
                    TimeCase{"FourMinutes", 272.4, "4:32"}, TimeCase{"AnHour", 3725.0, "1:02:05"},
                    TimeCase{"Negative", -3.0, "0:00"}, TimeCase{"NotANumber", std::nan(""), "0:00"},
                    TimeCase{"Infinite", std::numeric_limits<double>::infinity(), "0:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Its 272.4 s is the FourMinutes time above, hence the 4:32 in the lines below.
const RunSummary kRun{.seconds = 272.4,
                      .enemiesKilled = 9,
                      .roomsSeen = 7,
                      .roomsTotal = 12,
                      .damageTaken = 120,
                      .damageHealed = 40,
                      .chestOpened = true,
                      .seed = 1234,
                      .victory = true};

TEST(RunSummary, LinesOfAVictory) {
    EXPECT_EQ(
        summaryLines(kRun, false),
        (std::vector<std::string>{"Time 4:32", "Enemies 9", "Rooms 7 of 12", "Damage taken 120, healed 40",
                                  "Chest opened", "Seed 1234 (play it again: --seed 1234)"}));
}

// A new best extends the time line instead of adding one, so there are still six lines and the
// chest stays at index 4. The size is asserted first because the indexing is unchecked.
TEST(RunSummary, NewBestAndAClosedChest) {
    RunSummary run = kRun;
    run.chestOpened = false;
    const auto lines = summaryLines(run, true);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Time 4:32 (new best)");
    EXPECT_EQ(lines[4], "Chest not opened");
}

} // namespace
