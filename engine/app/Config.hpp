#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>

namespace vesk {

// Window settings read from config.txt; 0 x 0 means "no size given".
struct Config {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool fullscreen = false;
};

// Applies the config.txt rules to a stream of lines.
Config parseConfig(std::istream& in);
// Reads config.txt; a file that cannot be opened yields the defaults, silently.
Config readConfig(const std::filesystem::path& path);

} // namespace vesk
