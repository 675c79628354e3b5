/*
 * Turns the lines of a text stream or file into key and value pairs, with the path overload only
 * opening the file and handing it to the stream one.
 */
#include "app/Config.hpp"

#include <fstream>

namespace vesk {

std::vector<ConfigEntry> parseConfigEntries(std::istream& in) {
    std::vector<ConfigEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        // Text mode: a CRLF file must read exactly like an LF one.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        // For "name=", eq + 1 equals the line's length, which substr accepts, giving an empty
        // value.
        entries.push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    return entries;
}

std::vector<ConfigEntry> readConfigEntries(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file.is_open()) {
        return {};
    }
    return parseConfigEntries(file);
}

} // namespace vesk
