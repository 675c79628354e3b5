#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace vesk {

// One "key=value" line of config.txt as written: split at the first "=", nothing trimmed (the line
// "width = 800" has the key "width "), so the value may hold "=" itself. Which keys mean what is the
// program's business: the engine only knows the file's shape.
struct ConfigEntry {
    std::string key;
    std::string value;

    bool operator==(const ConfigEntry&) const = default;
};

// The key=value lines of a config.txt stream in file order; lines without "=" are skipped, and a CRLF
// file reads exactly like an LF one. There is no comment syntax: "#width=5" is an entry with the key
// "#width".
std::vector<ConfigEntry> parseConfigEntries(std::istream& in);
// The entries of the file at `path`; a file that cannot be opened has none, silently.
std::vector<ConfigEntry> readConfigEntries(const std::filesystem::path& path);

} // namespace vesk
