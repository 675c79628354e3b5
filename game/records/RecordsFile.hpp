#pragma once

#include "records/RunRecords.hpp"
#include "records/RunSummary.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mirefell {

// What adding a game to the records did.
struct RecordOutcome {
    // A victory faster than every earlier one.
    bool newBest = false;
    // Where a damaged file was moved before a new one was started.
    std::optional<std::filesystem::path> setAside;
};

// The records file: $XDG_DATA_HOME/mirefell/records.txt, by default ~/.local/share/mirefell/records.txt.
// None without a usable variable or home (the records are then not kept).
std::optional<std::filesystem::path> chooseRecordsFile(const char* xdgDataHome, const char* home);

// The player's records file (see RunRecords for its format). Each finished game rewrites it whole and
// atomically, so a crash or a second game finishing at the same moment never leaves half a line.
class RecordsFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit RecordsFile(std::filesystem::path file, Clock now = std::chrono::system_clock::now);

    // The records file chooseRecordsFile gives for this process's environment.
    static std::optional<RecordsFile> forUser();

    // Adds the game as the newest line and says whether it is a new best. A damaged file (a line that
    // cannot be read) is never a reason to lose a game nor to crash: it is renamed aside, beside itself,
    // as records.txt.damaged-<UTC time>, one warning names where it went, and a new file is started with
    // this game. Only a file that cannot be read or written at all gives an error, and then it is left
    // as it was.
    std::expected<RecordOutcome, std::string> append(const RunSummary& run) const;

    // Every game in the file, oldest first; none when there is no file yet. A damaged file is an error
    // naming the line (reading never moves it).
    std::expected<std::vector<RunRecord>, std::string> read() const;

    const std::filesystem::path& path() const { return mFile; }

private:
    std::filesystem::path mFile;
    Clock mNow;
};

} // namespace mirefell
