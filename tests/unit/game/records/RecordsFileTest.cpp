// The records file on the disk: games add up, a new best is reported, and a damaged file is set aside
// whole with one warning while the new game starts a new file.
#include "records/RecordsFile.hpp"
#include "LogCapture.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mirefell::RecordsFile;
using mirefell::RunSummary;

// A fixed finishing time, so the stamps in records and file names can be written out below.
// sys_days counts in UTC, which keeps the machine's time zone out of it and fits the Z at the end
// of the stamps.
std::chrono::system_clock::time_point finishedAt() {
    return std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{3} +
           std::chrono::minutes{25} + std::chrono::seconds{50};
}

// Only the time and the outcome vary between games, as these are what a new best depends on.
// chestOpened follows `victory`, so both of its values pass through the file.
RunSummary game(double seconds, bool victory) {
    return {.seconds = seconds,
            .enemiesKilled = 5,
            .roomsSeen = 4,
            .roomsTotal = 9,
            .damageTaken = 80,
            .damageHealed = 20,
            .chestOpened = victory,
            .seed = 77,
            .victory = victory};
}

// The test framework builds a new fixture for each test, so each one works in its own folder and
// no records carry over.
class RecordsFileTest : public testing::Test {
protected:
    // The two folders in between do not exist at first. Tests that append straight away rely on
    // append creating them; tests that write the file themselves must create them first.
    fs::path file() const { return mDir.path() / "data" / "mirefell" / "records.txt"; }
    // Every call gives a new object, so what one call wrote reaches the next only through the
    // disk.
    RecordsFile records() const {
        return RecordsFile(file(), [] { return finishedAt(); });
    }
    // The folder must exist already, or the iterator throws. Sorting is needed because a directory
    // is listed in no particular order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file().parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    vesk::test::TempDir mDir;
};

// A missing file is a success with an empty list, not an error, so a first start needs no special
// handling.
TEST_F(RecordsFileTest, NoFileYetReadsAsNoGames) {
    const auto read = records().read();
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read->empty());
}

TEST_F(RecordsFileTest, GamesAddUpAndReadBackInOrder) {
    const std::vector<RunSummary> games{game(300, true), game(90, false), game(280, true)};
    for (const RunSummary& run : games) {
        ASSERT_TRUE(records().append(run));
    }
    const auto read = records().read();
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ((*read)[i].run, games[i]) << "game " << i;
        EXPECT_EQ((*read)[i].finished, "2026-12-18T03:25:50Z");
    }
    // Nothing else may be left in the folder, neither a temporary file nor one set aside.
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

// The games share one file, so their order matters. The first victory at 300 s is a best; the
// defeat at 20 s is not, and must not become the time to beat either. 310 s is slower, a second
// 300 s only ties, and 299.5 s is truly faster.
TEST_F(RecordsFileTest, NewBestOnlyWhenFasterThanEveryEarlierVictory) {
    const std::vector<std::pair<RunSummary, bool>> games{{game(300, true), true},
                                                         {game(20, false), false},
                                                         {game(310, true), false},
                                                         {game(300, true), false},
                                                         {game(299.5, true), true}};
    for (const auto& [run, best] : games) {
        const auto outcome = records().append(run);
        ASSERT_TRUE(outcome) << outcome.error();
        EXPECT_EQ(outcome->newBest, best) << run.seconds << " s, victory " << run.victory;
        EXPECT_FALSE(outcome->setAside);
    }
}

// The player's own lines (and a last line without a line break) stay as they were.
TEST_F(RecordsFileTest, KeepsTheLinesThatAreThere) {
    ASSERT_TRUE(records().append(game(300, true)));
    // The added comment has no line break at its end, so append has to write one before its
    // record, or the two would run together.
    const std::string before = vesk::test::readBytes(file()) + "# my first win";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before append opens it.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << before;
    ASSERT_TRUE(records().append(game(200, true)));
    const std::string after = vesk::test::readBytes(file());
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after[before.size()], '\n');
}

TEST_F(RecordsFileTest, DamagedFileIsSetAsideWithOneWarningAndANewOneStarted) {
    ASSERT_TRUE(records().append(game(100, true)));
    // A sound record followed by one that breaks off in its date, with two control characters. One
    // bad line is enough to set the whole file aside, the sound record included.
    const std::string damaged = vesk::test::readBytes(file()) + "finished=2026-12-18T03:2\x01\x7f";
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << damaged;

    // Starts capturing just before the append, so the line count below covers that call.
    LogCapture log;
    const auto outcome = records().append(game(500, true));
    ASSERT_TRUE(outcome) << outcome.error();
    // The stamp in the name is the fixed finishing time without dashes and colons.
    const fs::path aside = file().string() + ".damaged-20261218T032550Z";
    EXPECT_EQ(outcome->setAside, aside);
    EXPECT_EQ(vesk::test::readBytes(aside), damaged) << "the damaged file lost something";
    // A new file: the earlier victory went with the damaged one, so this slower one is the best.
    EXPECT_TRUE(outcome->newBest);
    const auto read = records().read();
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().run, game(500, true));

    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("warning: "), std::string::npos) << text;
    EXPECT_NE(text.find(aside.string()), std::string::npos) << text;
}

// Two damaged files within one second: the second gets its own name, the first is not overwritten.
TEST_F(RecordsFileTest, SecondDamagedFileGetsItsOwnName) {
    // An output stream creates a file but no folders, and no append has run yet to make them.
    fs::create_directories(file().parent_path());
    // The second round overwrites the new file that the first append started. With the clock
    // standing still both want the same name, so the later one gets "-2" at its end.
    for (const char* damaged : {"first damage\n", "second damage\n"}) {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << damaged;
        ASSERT_TRUE(records().append(game(100, false)));
    }
    EXPECT_EQ(vesk::test::readBytes(file().string() + ".damaged-20261218T032550Z"), "first damage\n");
    EXPECT_EQ(vesk::test::readBytes(file().string() + ".damaged-20261218T032550Z-2"), "second damage\n");
}

TEST_F(RecordsFileTest, ReadingADamagedFileNamesTheLineAndMovesNothing) {
    fs::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << "# header\nnot a record\n";
    const auto read = records().read();
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("line 2"), std::string::npos) << read.error();
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

// A folder in the file's place cannot be read nor replaced: an error, and the folder stays.
TEST_F(RecordsFileTest, UnusableFileIsAnErrorNotACrash) {
    // Makes records.txt itself a folder, with another one inside to show afterwards that nothing
    // was cleared away.
    fs::create_directories(file() / "inside");
    const auto outcome = records().append(game(100, true));
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.error().find(file().string()), std::string::npos) << outcome.error();
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
}

// Environment values: nullptr is an unset variable.
struct FolderCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    std::optional<fs::path> file;
};

class RecordsFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(RecordsFolder, FollowsTheXdgRules) {
    const FolderCase& c = GetParam();
    // The values are passed in as arguments, so the process's own environment plays no part.
    // Writing a null char pointer to a stream is undefined, hence the "(unset)" fallbacks in the
    // message.
    EXPECT_EQ(mirefell::chooseRecordsFile(c.xdgDataHome, c.home), c.file)
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
}

// An absolute XDG_DATA_HOME wins over HOME and is enough without it. An empty one counts as unset
// and falls back to .local/share under HOME. With neither there is no place for the file, so the
// result is empty rather than a guessed path.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsFolder,
    testing::Values(
        FolderCase{"Variable", "/data/x", "/home/p", fs::path("/data/x/mirefell/records.txt")},
        FolderCase{"Home", nullptr, "/home/p", fs::path("/home/p/.local/share/mirefell/records.txt")},
        FolderCase{"EmptyVariable", "", "/home/p", fs::path("/home/p/.local/share/mirefell/records.txt")},
        // The XDG rules ignore a relative value.
        FolderCase{"RelativeVariable", "data", "/home/p",
                   fs::path("/home/p/.local/share/mirefell/records.txt")},
        FolderCase{"VariableWithoutHome", "/data/x", nullptr, fs::path("/data/x/mirefell/records.txt")},
        FolderCase{"Neither", nullptr, nullptr, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
