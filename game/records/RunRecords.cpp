/*
 * Turns finished games into lines of key=value text and back, and decides whether a run beats the
 * earlier ones. parseRecords cuts the text into lines and hands each to parseLine, which splits it
 * with fieldsOf and then checks every known field before it fills a RunRecord. Writing and reading
 * share the key constants, so a renamed key changes both sides and makes existing files
 * unreadable. Errors travel up as text, and parseRecords adds the line number.
 */
#include "records/RunRecords.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>

namespace mirefell {

namespace {

// The keys of a line, in the order they are written.
constexpr std::string_view kFinished = "finished";
constexpr std::string_view kOutcome = "outcome";
constexpr std::string_view kSeconds = "seconds";
constexpr std::string_view kKills = "kills";
constexpr std::string_view kRooms = "rooms";
constexpr std::string_view kTaken = "taken";
constexpr std::string_view kHealed = "healed";
constexpr std::string_view kChest = "chest";
constexpr std::string_view kSeed = "seed";

// The whole text as one number, nothing before or after it.
template <typename T> std::optional<T> wholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" leaves stop before end and
    // is refused. A leading blank or plus sign fails too, as does a value too large for T.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Accepts 0 to 2147483647; a negative or larger number counts as unreadable, not as zero.
std::optional<std::int32_t> count(std::string_view text) {
    const auto value = wholeNumber<std::int32_t>(text);
    return value && *value >= 0 ? value : std::nullopt;
}

// Rounds to the nearest millisecond, as the three decimals in the file do, so a time still in
// memory compares equal to its saved copy: 272.4312 and 272.431 both give 272431.
std::int64_t milliseconds(double seconds) {
    return std::llround(seconds * 1000.0);
}

// The fields of one line, or why they cannot be: a field without '=' or a key given twice.
std::expected<std::map<std::string_view, std::string_view>, std::string> fieldsOf(std::string_view line) {
    // Keys and values are views into the caller's text, so the map must not outlive it.
    std::map<std::string_view, std::string_view> fields;
    while (!line.empty()) {
        const auto blank = line.find(' ');
        const std::string_view field = line.substr(0, blank);
        // Without a further blank the field was the last one, and the whole rest is dropped to end
        // the loop.
        line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
        const auto eq = field.find('=');
        // Two blanks in a row leave an empty field, which fails here, while one blank at the end
        // of the line does no harm. Only the first '=' splits, so a value may contain more of them
        // or be empty.
        if (eq == std::string_view::npos || eq == 0) {
            return std::unexpected(fmt::format("'{}' is not key=value", field));
        }
        if (!fields.emplace(field.substr(0, eq), field.substr(eq + 1)).second) {
            return std::unexpected(fmt::format("{} given twice", field.substr(0, eq)));
        }
    }
    return fields;
}

std::expected<RunRecord, std::string> parseLine(std::string_view line) {
    const auto fields = fieldsOf(line);
    if (!fields) {
        return std::unexpected(fields.error());
    }
    const auto value = [&](std::string_view key) -> std::optional<std::string_view> {
        const auto found = fields->find(key);
        return found == fields->end() ? std::nullopt : std::optional(found->second);
    };
    // Every known key is proven present before any is read, because the code below, bad included,
    // dereferences value(key) unchecked. Unknown keys stay in the map unread.
    for (const std::string_view key :
         {kFinished, kOutcome, kSeconds, kKills, kRooms, kTaken, kHealed, kChest, kSeed}) {
        if (!value(key)) {
            return std::unexpected(fmt::format("no {}", key));
        }
    }
    const auto bad = [&](std::string_view key) {
        return std::unexpected(fmt::format("{}={} cannot be read", key, *value(key)));
    };

    RunRecord record;
    record.finished = std::string(*value(kFinished));
    if (record.finished.empty()) {
        return bad(kFinished);
    }
    if (*value(kOutcome) != "victory" && *value(kOutcome) != "death") {
        return bad(kOutcome);
    }
    record.run.victory = *value(kOutcome) == "victory";
    const auto seconds = wholeNumber<double>(*value(kSeconds));
    // from_chars also reads "inf" and "nan" as doubles, and a NaN would pass the test for negative
    // numbers, hence isfinite.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) {
        return bad(kSeconds);
    }
    record.run.seconds = *seconds;
    const std::string_view rooms = *value(kRooms);
    const auto slash = rooms.find('/');
    // "7/12" gives 7 and 12. No slash, an empty side as in "7/", or a second slash leaves at least
    // one of them empty and the field is refused.
    const auto seen = slash == std::string_view::npos ? std::nullopt : count(rooms.substr(0, slash));
    const auto total = slash == std::string_view::npos ? std::nullopt : count(rooms.substr(slash + 1));
    if (!seen || !total) {
        return bad(kRooms);
    }
    record.run.roomsSeen = *seen;
    record.run.roomsTotal = *total;
    const auto kills = count(*value(kKills));
    const auto taken = count(*value(kTaken));
    const auto healed = count(*value(kHealed));
    if (!kills) {
        return bad(kKills);
    }
    if (!taken) {
        return bad(kTaken);
    }
    if (!healed) {
        return bad(kHealed);
    }
    record.run.enemiesKilled = *kills;
    record.run.damageTaken = *taken;
    record.run.damageHealed = *healed;
    if (*value(kChest) != "yes" && *value(kChest) != "no") {
        return bad(kChest);
    }
    record.run.chestOpened = *value(kChest) == "yes";
    // Read as unsigned, so a minus sign is refused and the full 32-bit range is kept.
    const auto seed = wholeNumber<std::uint32_t>(*value(kSeed));
    if (!seed) {
        return bad(kSeed);
    }
    record.run.seed = *seed;
    return record;
}

} // namespace

std::string recordsFileHeader() {
    return "# Mirefell: one finished game a line, the newest last. finished (UTC), outcome (victory or "
           "death),\n"
           "# seconds played, kills, rooms seen/all, damage taken and healed (health points), chest opened, "
           "seed.\n";
}

std::string formatRecordLine(const RunSummary& run, std::chrono::system_clock::time_point finished) {
    const std::time_t time = std::chrono::system_clock::to_time_t(finished);
    // The clamp keeps a negative time out of the file, since parseLine would refuse it and the
    // whole file would then count as damaged. gmtime gives the UTC that the literal Z promises.
    return fmt::format("{}={:%Y-%m-%dT%H:%M:%SZ} {}={} {}={:.3f} {}={} {}={}/{} {}={} {}={} {}={} {}={}",
                       kFinished, fmt::gmtime(time), kOutcome, run.victory ? "victory" : "death", kSeconds,
                       std::max(run.seconds, 0.0), kKills, run.enemiesKilled, kRooms, run.roomsSeen,
                       run.roomsTotal, kTaken, run.damageTaken, kHealed, run.damageHealed, kChest,
                       run.chestOpened ? "yes" : "no", kSeed, run.seed);
}

std::expected<std::vector<RunRecord>, RecordsDamage> parseRecords(std::string_view text) {
    std::vector<RunRecord> records;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Comments and blank lines are counted as well, so the number in a damage report matches
        // the one a text editor shows.
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        auto record = parseLine(line);
        if (!record) {
            // One bad line gives up the whole result, including the records already read before
            // it.
            return std::unexpected(RecordsDamage{number, record.error()});
        }
        records.push_back(std::move(*record));
    }
    return records;
}

// `earlier` must not yet contain this run, or the run would tie with itself and never be a best.
bool isNewBest(const std::vector<RunRecord>& earlier, const RunSummary& run) {
    if (!run.victory) {
        return false;
    }
    for (const RunRecord& record : earlier) {
        // A tie is not a new best: after 272.431, a run of 272.4312 seconds rounds to the same
        // millisecond and returns false.
        if (record.run.victory && milliseconds(record.run.seconds) <= milliseconds(run.seconds)) {
            return false;
        }
    }
    return true;
}

} // namespace mirefell
