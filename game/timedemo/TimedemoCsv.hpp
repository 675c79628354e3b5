#pragma once

#include "timedemo/Timedemo.hpp"

#include <expected>
#include <filesystem>
#include <string>

namespace mirefell {

// The timedemo's frame-by-frame file: a header line, then one line per frame with its wall-clock time,
// its CPU time, each pass's GPU time and the cell change it held, in milliseconds; a value that was
// not measured is an empty field.
std::string formatTimedemoCsv(const TimedemoResults& results);

// Writes the CSV file to `path` and the frame-time plot beside it (the same name ending in ".png").
// An error names the file that could not be written.
std::expected<void, std::string> writeTimedemoFiles(const std::filesystem::path& path,
                                                    const TimedemoResults& results);

} // namespace mirefell
