// The records file's lines: what the game writes reads back the same, a line that cannot be read is found
// by its number, and a new best is only a victory faster than every earlier one.
#include "records/RunRecords.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using mirefell::isNewBest;
using mirefell::parseRecords;
using mirefell::RunRecord;
using mirefell::RunSummary;

// The one reference line, tied to kRun and finishedAt(): changing a value in any of the three
// means changing the others. The damaged cases also cut pieces out of it by their exact text, so
// its spelling and single blanks matter to them too.
constexpr const char* kLine =
    "finished=2026-12-18T03:25:50Z outcome=victory seconds=272.431 kills=9 rooms=7/12 "
    "taken=120 healed=40 chest=yes seed=1234";

// The same game as kLine in fields: roomsSeen and roomsTotal share the one field rooms=7/12, and
// chestOpened appears as chest=yes.
const RunSummary kRun{.seconds = 272.431,
                      .enemiesKilled = 9,
                      .roomsSeen = 7,
                      .roomsTotal = 12,
                      .damageTaken = 120,
                      .damageHealed = 40,
                      .chestOpened = true,
                      .seed = 1234,
                      .victory = true};

// Built from a calendar day and durations instead of read from the clock, so the text is the same
// on every run: midnight UTC of the 18th plus 3 h, 25 min and 50 s gives 03:25:50Z.
std::chrono::system_clock::time_point finishedAt() {
    return std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{3} +
           std::chrono::minutes{25} + std::chrono::seconds{50};
}

TEST(RunRecords, WritesTheDocumentedLine) {
    EXPECT_EQ(mirefell::formatRecordLine(kRun, finishedAt()), kLine);
}

// The second record takes the other branch of each two-way field, a defeat with the chest closed,
// and the largest seed that fits 32 bits. SeedTooLarge below is exactly one more.
TEST(RunRecords, ReadsBackWhatItWrites) {
    RunSummary death = kRun;
    death.victory = false;
    death.chestOpened = false;
    death.seed = 4294967295u;
    // The header and the empty line between the two records must both be skipped, or the list
    // would not have exactly two entries.
    const std::string text = mirefell::recordsFileHeader() + mirefell::formatRecordLine(kRun, finishedAt()) +
                             "\n\n" + mirefell::formatRecordLine(death, finishedAt()) + "\n";
    const auto records = parseRecords(text);
    // Stops here on failure, because the next check dereferences the result. The error is read
    // only when the check fails, which is when there is one.
    ASSERT_TRUE(records) << "line " << records.error().line << ": " << records.error().reason;
    EXPECT_EQ(*records,
              (std::vector<RunRecord>{{"2026-12-18T03:25:50Z", kRun}, {"2026-12-18T03:25:50Z", death}}));
}

TEST(RunRecords, CrlfAndUnknownFieldsReadTheSame) {
    // Both lines end in CRLF, so the carriage return must not spoil the comment or the last field.
    // The unknown key mood must be passed over without changing the run.
    const auto records = parseRecords(std::string("# comment\r\n") + kLine + " mood=good\r\n");
    ASSERT_TRUE(records) << records.error().reason;
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front().run, kRun);
}

// The line is an owned string because replaced() builds most of them at run time.
struct DamageCase {
    const char* name;
    std::string line;
};

class DamagedRecords : public testing::TestWithParam<DamageCase> {};

// The damaged line comes third, after a comment and a good line: its number is the one reported.
TEST_P(DamagedRecords, NameTheLine) {
    const auto records =
        parseRecords(std::string("# header\n") + kLine + "\n" + GetParam().line + "\n" + kLine);
    ASSERT_FALSE(records) << "read " << testing::PrintToString(GetParam().line);
    EXPECT_EQ(records.error().line, 3u) << records.error().reason;
    EXPECT_FALSE(records.error().reason.empty());
}

// Swaps the first occurrence of field in a copy of kLine. The field must occur there: otherwise
// find() gives npos and replace() throws std::out_of_range.
std::string replaced(std::string_view field, std::string_view with) {
    std::string line = kLine;
    const auto at = line.find(field);
    return line.replace(at, field.size(), with);
}

// Each case damages one thing, so a failure points at one rule. MissingSeed removes the blank
// along with the key, leaving no stray blank to be rejected instead. The values -1 and inf are
// readable as numbers, so they need a check of range and not just of syntax. 4294967296 is 2^32,
// one past the largest 32-bit seed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecords,
    testing::Values(DamageCase{"Garbage", "\x01\x02 half a line"},
                    DamageCase{"CutShort", "finished=2026-12-18T03:2"},
                    DamageCase{"MissingSeed", replaced(" seed=1234", "")},
                    DamageCase{"KeyTwice", std::string(kLine) + " kills=3"},
                    DamageCase{"NoFinished", replaced("finished=2026-12-18T03:25:50Z", "finished=")},
                    DamageCase{"UnknownOutcome", replaced("outcome=victory", "outcome=won")},
                    DamageCase{"SecondsNotANumber", replaced("seconds=272.431", "seconds=4:32")},
                    DamageCase{"NegativeSeconds", replaced("seconds=272.431", "seconds=-1")},
                    DamageCase{"InfiniteSeconds", replaced("seconds=272.431", "seconds=inf")},
                    DamageCase{"NegativeKills", replaced("kills=9", "kills=-9")},
                    DamageCase{"RoomsWithoutSlash", replaced("rooms=7/12", "rooms=7")},
                    DamageCase{"TakenWithUnit", replaced("taken=120", "taken=120hp")},
                    DamageCase{"HealedEmpty", replaced("healed=40", "healed=")},
                    DamageCase{"ChestTrue", replaced("chest=yes", "chest=true")},
                    DamageCase{"SeedTooLarge", replaced("seed=1234", "seed=4294967296")},
                    DamageCase{"DoubleBlank", replaced(" kills", "  kills")}),
    [](const auto& info) { return std::string(info.param.name); });

// Varies only the time and the outcome; the finish time and the other fields are equal in all
// records, so they cannot explain a different verdict.
RunRecord record(double seconds, bool victory) {
    RunRecord r{"2026-12-18T03:25:50Z", kRun};
    r.run.seconds = seconds;
    r.run.victory = victory;
    return r;
}

struct BestCase {
    const char* name;
    std::vector<RunRecord> earlier;
    double seconds;
    bool victory;
    bool newBest;
};

class NewBest : public testing::TestWithParam<BestCase> {};

// The run is compared as played, with its full precision, while the earlier records stand for
// times read from the file.
TEST_P(NewBest, OnlyAVictoryFasterThanEveryEarlierOne) {
    const BestCase& c = GetParam();
    RunSummary run = kRun;
    run.seconds = c.seconds;
    run.victory = c.victory;
    EXPECT_EQ(isNewBest(c.earlier, run), c.newBest) << c.seconds << " s, victory " << c.victory;
}

// With 300 and 250 on file, 249.9 wins, but 260 does not although it beats one of them. In
// EarlierDeathsDoNotCount the 10 s defeat is ignored, so 200 only has to beat 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewBest,
    testing::Values(BestCase{"FirstVictory", {}, 500.0, true, true},
                    BestCase{"FirstGameLost", {}, 100.0, false, false},
                    BestCase{"FasterThanAll", {record(300, true), record(250, true)}, 249.9, true, true},
                    BestCase{"SlowerThanOne", {record(300, true), record(250, true)}, 260.0, true, false},
                    BestCase{"EqualIsNoBest", {record(250, true)}, 250.0, true, false},
                    // The file keeps milliseconds: a run equal to them is no record.
                    BestCase{"EqualToTheMillisecond", {record(250.123, true)}, 250.1231, true, false},
                    BestCase{"FasterByAMillisecond", {record(250.123, true)}, 250.122, true, true},
                    // Deaths are no times to beat, however short.
                    BestCase{
                        "EarlierDeathsDoNotCount", {record(10, false), record(300, true)}, 200.0, true, true},
                    BestCase{"FastDeathIsNoBest", {record(300, true)}, 20.0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
