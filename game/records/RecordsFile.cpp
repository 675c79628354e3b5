/*
 * Keeps the history of finished runs in one text file in the user's data folder. Appending reads
 * and parses the whole file, compares the run with the earlier ones, then writes everything back
 * with one more line. A file that does not parse is renamed first and a new one begun, whereas
 * plain reading reports the damage and leaves the file where it is. Failures come back as messages
 * that name the file.
 */
#include "records/RecordsFile.hpp"

#include "core/AtomicFile.hpp"
#include "core/DataPaths.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

namespace mirefell {

namespace fs = std::filesystem;

namespace {

// records.txt.damaged-20261218T032550Z beside the file, with -2, -3... when that name is taken (two damaged
// files found within one second): nothing set aside earlier is ever overwritten.
std::expected<fs::path, std::string> setAside(const fs::path& file,
                                              std::chrono::system_clock::time_point now) {
    const std::string stem = fmt::format("{}.damaged-{:%Y%m%dT%H%M%SZ}", file.string(),
                                         fmt::gmtime(std::chrono::system_clock::to_time_t(now)));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path aside = attempt == 1 ? fs::path(stem) : fs::path(fmt::format("{}-{}", stem, attempt));
        std::error_code error;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        // The check has to come before the rename, which on POSIX systems silently replaces an
        // existing file.
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        fs::rename(file, aside, error);
        if (error) {
            return std::unexpected(error.message());
        }
        return aside;
    }
    return std::unexpected(std::string("too many damaged records files"));
}

std::string fileError(const fs::path& file, std::string_view doing, std::string_view reason) {
    return fmt::format("Cannot {} the records file {} ({})", doing, file.string(), reason);
}

} // namespace

// The two environment values come in as parameters, so the choice of path depends on nothing but
// its arguments. Empty when xdgFolder finds no base folder.
std::optional<fs::path> chooseRecordsFile(const char* xdgDataHome, const char* home) {
    const auto base = vesk::xdgFolder(xdgDataHome, home, fs::path(".local") / "share");
    if (!base) {
        return std::nullopt;
    }
    return *base / "mirefell" / "records.txt";
}

RecordsFile::RecordsFile(fs::path file, Clock now) : mFile(std::move(file)), mNow(std::move(now)) {}

std::optional<RecordsFile> RecordsFile::forUser() {
    const auto file = chooseRecordsFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!file) {
        return std::nullopt;
    }
    return RecordsFile(*file);
}

std::expected<RecordOutcome, std::string> RecordsFile::append(const RunSummary& run) const {
    // Read once, so the name of a damaged file and the new record carry the same moment.
    const auto now = mNow();
    auto text = vesk::readFileIfPresent(mFile);
    if (!text) {
        return std::unexpected(fileError(mFile, "read", text.error()));
    }
    RecordOutcome outcome;
    auto earlier = parseRecords(*text);
    if (!earlier) {
        // The damaged file must be moved away before anything is written to its path. If that
        // fails, the run is not recorded and the file stays untouched.
        const auto aside = setAside(mFile, now);
        if (!aside) {
            return std::unexpected(fileError(mFile, "set aside the damaged", aside.error()));
        }
        spdlog::warn("The records file {} is damaged (line {}: {}); it is kept as {} and a new one started",
                     mFile.string(), earlier.error().line, earlier.error().reason, aside->string());
        outcome.setAside = *aside;
        // Empty text makes the code below start with a fresh header, and the empty list means the
        // run is judged against no earlier ones.
        text->clear();
        earlier.emplace();
    }
    // Judged before the run joins the text, so it is never compared with itself.
    outcome.newBest = isNewBest(*earlier, run);

    std::string updated = text->empty() ? recordsFileHeader() : std::move(*text);
    // Without this, a last line lacking its newline would run together with the new record and
    // spoil both.
    if (!updated.ends_with('\n')) {
        updated += '\n';
    }
    updated += formatRecordLine(run, now);
    updated += '\n';
    if (auto written = vesk::writeFileAtomically(mFile, updated, vesk::FileSync::OnDisk); !written) {
        return std::unexpected(fileError(mFile, "write", written.error()));
    }
    return outcome;
}

std::expected<std::vector<RunRecord>, std::string> RecordsFile::read() const {
    const auto text = vesk::readFileIfPresent(mFile);
    if (!text) {
        return std::unexpected(fileError(mFile, "read", text.error()));
    }
    auto records = parseRecords(*text);
    if (!records) {
        return std::unexpected(fmt::format("The records file {} is damaged (line {}: {})", mFile.string(),
                                           records.error().line, records.error().reason));
    }
    return std::move(*records);
}

} // namespace mirefell
