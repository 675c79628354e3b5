/*
 * Decides where the game's data, config and shader caches live, working from what the caller
 * passes in: environment strings, a folder test and yes-or-no facts about folders. It reads no
 * environment variable and creates no folder itself. Config and cache locations both rest on
 * xdgFolder, and a chosen cache folder can serve as the fallback of chooseShaderCacheFile.
 */
#include "core/DataPaths.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <vector>

namespace vesk {

namespace fs = std::filesystem;

std::expected<fs::path, std::string> chooseDataFolder(const std::optional<fs::path>& given,
                                                      const fs::path& installed,
                                                      const std::function<bool(const fs::path&)>& isFolder) {
    // A folder asked for by name is the only one tried: quietly playing other data would hide the typo.
    const std::vector<fs::path> candidates =
        given ? std::vector<fs::path>{*given} : std::vector<fs::path>{"assets", installed};
    std::vector<std::string> tried;
    for (const fs::path& candidate : candidates) {
        if (isFolder(candidate)) {
            return candidate;
        }
        tried.push_back(candidate.string());
    }
    return std::unexpected(fmt::format("No game data found (looked in {})", fmt::join(tried, ", ")));
}

fs::path installedDataFolder(const fs::path& executable, std::string_view program) {
    // Works on the text alone, so links are not followed: "/usr/bin/game" with program "vesk"
    // gives "/usr/share/games/vesk".
    return (executable.parent_path() / ".." / "share" / "games" / program).lexically_normal();
}

std::optional<fs::path> xdgFolder(const char* variable, const char* home, const fs::path& fallbackUnderHome) {
    // An empty or relative value counts as unset, since neither is an absolute path; the home
    // folder is then tried under the same test.
    if (variable != nullptr && fs::path(variable).is_absolute()) {
        return fs::path(variable);
    }
    if (home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / fallbackUnderHome;
    }
    return std::nullopt;
}

fs::path chooseConfigFile(bool workingFolderHasConfig, const char* xdgConfigHome, const char* home,
                          std::string_view program) {
    const fs::path local = "config.txt";
    if (workingFolderHasConfig) {
        return local;
    }
    const auto base = xdgFolder(xdgConfigHome, home, ".config");
    return base ? *base / program / "config.txt" : local;
}

std::optional<fs::path> chooseShaderCacheFolder(const char* xdgCacheHome, const char* home,
                                                std::string_view program, std::string_view key) {
    const auto base = xdgFolder(xdgCacheHome, home, ".cache");
    if (!base) {
        return std::nullopt;
    }
    return *base / program / "shaders" / key;
}

std::string shaderCacheKey(std::string_view version, const fs::path& dataFolder) {
    // FNV-1a: a name that stays the same from run to run (std::hash promises no such thing).
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : dataFolder.string()) {
        // Without the cast, a byte above 127 would sign-extend where char is signed and change the
        // upper bits of the hash, so the key would differ between platforms.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    std::string key;
    for (const char c : version) {
        // Only characters that are safe in a file name on every file system.
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '.' || c == '-' || c == '+';
        // "1.2 b/3" becomes "1.2_b_3", which keeps the key a single path component.
        key += plain ? c : '_';
    }
    // Folding the upper half into the lower lets all 64 bits affect the eight hex digits.
    return fmt::format("{}-{:08x}", key, static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

fs::path chooseShaderCacheFile(const fs::path& source, bool sourceFolderWritable,
                               const std::optional<fs::path>& fallbackFolder) {
    fs::path beside = source;
    // Appended rather than swapped for the extension, so "water.vert" and "water.frag" get
    // separate caches.
    beside += ".spv";
    if (sourceFolderWritable || !fallbackFolder) {
        return beside;
    }
    return *fallbackFolder / beside.filename();
}

} // namespace vesk
