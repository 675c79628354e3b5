#include "app/Config.hpp"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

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

// The settings keys take the whole value as one number: "60deg" or " 60" is a typo the player should
// hear about, not a number to guess from.
template <typename T> std::optional<T> parseWhole(std::string_view value) {
    T parsed{};
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, parsed);
    if (value.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed)) {
            return std::nullopt;
        }
    }
    return parsed;
}

// Applies one of the settings keys; false when the value is refused (the earlier value stays).
bool applySetting(Config& config, const std::string& key, const std::string& value) {
    if (key == "mouse_sensitivity") {
        auto number = parseWhole<float>(value);
        if (!number || *number <= 0.0f || *number > 10.0f) {
            return false;
        }
        config.mouseSensitivity = *number;
    } else if (key == "fov") {
        auto number = parseWhole<float>(value);
        if (!number || *number < 30.0f || *number > 100.0f) {
            return false;
        }
        config.fov = *number;
    } else if (key == "vsync" || key == "head_bob" || key == "torch_flicker") {
        if (value != "true" && value != "false") {
            return false;
        }
        if (key == "vsync") {
            config.vsync = value == "true";
        } else if (key == "head_bob") {
            config.headBob = value == "true";
        } else {
            config.torchFlicker = value == "true";
        }
    } else if (key == "render_scale" && value == "auto") {
        config.renderScaleAuto = true;
    } else if (key == "render_scale") {
        auto number = parseWhole<float>(value);
        if (!number || *number < 0.25f || *number > 1.0f) {
            return false;
        }
        config.renderScale = *number;
        config.renderScaleAuto = false;
    } else if (key == "target_fps") {
        auto number = parseWhole<float>(value);
        if (!number || *number < 10.0f || *number > 240.0f) {
            return false;
        }
        config.targetFps = *number;
    } else if (key == "volume" || key == "screen_shake") {
        auto number = parseWhole<std::int32_t>(value);
        if (!number || *number < 0 || *number > 100) {
            return false;
        }
        (key == "volume" ? config.volume : config.screenShake) = *number;
    }
    return true;
}

// What a refused value of each settings key should have been.
std::string_view settingRule(const std::string& key) {
    if (key == "mouse_sensitivity") {
        return "a decimal above 0, at most 10";
    }
    if (key == "fov") {
        return "vertical degrees from 30 to 100";
    }
    if (key == "vsync" || key == "head_bob") {
        return "true or false";
    }
    if (key == "render_scale") {
        return "a decimal from 0.25 to 1, or auto";
    }
    if (key == "target_fps") {
        return "frames per second from 10 to 240";
    }
    return "a whole number from 0 to 100";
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
        } else if (!applySetting(config, key, value)) {
            spdlog::warn("config.txt: ignoring {}={} (expected {})", key, value, settingRule(key));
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
