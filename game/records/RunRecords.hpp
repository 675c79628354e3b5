#pragma once

#include "records/RunSummary.hpp"

#include <chrono>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace mirefell {

// The records file is text, one finished game a line, the newest last. A line is fields separated by
// single blanks, each key=value, in this order when the game writes them:
//
//   finished=2026-12-18T03:25:50Z outcome=victory seconds=272.431 kills=9 rooms=7/12 taken=120 healed=40
//   chest=yes seed=1234
//
// (one line in the file). finished is the UTC time the game ended, outcome victory or death, seconds the
// time played with three decimals, rooms seen/all, taken and healed the damage in health points, chest
// yes or no. Lines that start with '#' and blank lines are comments. A reader ignores fields it does not
// know, so a later version may add some; each known field must be there once, or the line is damaged.

// One line of the file.
struct RunRecord {
    std::string finished;
    RunSummary run;

    bool operator==(const RunRecord&) const = default;
};

// Where a file stops making sense: the 1-based line number and why.
struct RecordsDamage {
    std::size_t line = 0;
    std::string reason;
};

// The comment a new records file starts with.
std::string recordsFileHeader();

// The line for one game (without its line break); `finished` in UTC, to the second.
std::string formatRecordLine(const RunSummary& run, std::chrono::system_clock::time_point finished);

// Every game in the text, or where the first line that cannot be read is. "\r\n" endings read the same.
std::expected<std::vector<RunRecord>, RecordsDamage> parseRecords(std::string_view text);

// A victory faster than every earlier one (the first victory included), compared to the millisecond the
// file keeps. A death is never a best.
bool isNewBest(const std::vector<RunRecord>& earlier, const RunSummary& run);

} // namespace mirefell
