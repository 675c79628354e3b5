#include "app/Config.hpp"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace vesk {

namespace {

// Reads a number the way strtol does (leading blanks, optional sign, digits, rest ignored).
// Values that have no digits or do not fit in 32 bits are rejected, so the earlier value stays.
std::optional<std::int32_t> parseInt(const std::string& value) {
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(value.c_str(), &end, 10);
    if (end == value.c_str() || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(parsed);
}

} // namespace

Config parseConfig(std::istream& in) {
    Config config;
    std::string line;
    while (std::getline(in, line)) {
        // Text mode: a CRLF file must read exactly like an LF one.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        if (key == "width" || key == "height") {
            auto number = parseInt(value);
            if (!number) {
                spdlog::warn("config.txt: ignoring {}={} (not a 32-bit integer)", key, value);
                continue;
            }
            (key == "width" ? config.width : config.height) = *number;
        } else if (key == "fullscreen") {
            config.fullscreen = value == "true";
        }
    }
    return config;
}

Config readConfig(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file.is_open()) {
        return {};
    }
    return parseConfig(file);
}

} // namespace vesk
