/*
 * Gathers facts about the running process (the executable's path, environment variables, what
 * exists on disk) and hands them to the vesk choose functions, which pick the folders. The
 * filesystem calls take an error_code, so a failed lookup gives an empty path or false instead of
 * throwing.
 */
#include "RunFolderSearch.hpp"

#include "core/DataPaths.hpp"

#include <cstdlib>
#include <system_error>

namespace mirefell {

namespace fs = std::filesystem;

namespace {

// The game's folder inside the shared data folder and the user's config and cache folders.
constexpr std::string_view kProgramFolder = "mirefell";

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

std::expected<vesk::RunFolders, std::string> findRunFolders(const std::optional<std::string>& dataOption,
                                                            std::string_view version) {
    std::error_code error;
    // On Linux this link names the running executable whatever the working folder is.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    auto data = vesk::chooseDataFolder(dataOption ? std::optional<fs::path>(*dataOption) : std::nullopt,
                                       vesk::installedDataFolder(executable, kProgramFolder), isFolder);
    if (!data) {
        return std::unexpected(data.error());
    }
    // The cache key gets the absolute path, so "./assets" started from two different working
    // folders does not give the same key input.
    const fs::path absolute = fs::absolute(*data, error);
    return vesk::RunFolders{
        .data = *data,
        .shaderCache = vesk::chooseShaderCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"),
                                                     kProgramFolder, vesk::shaderCacheKey(version, absolute)),
    };
}

fs::path findConfigFile() {
    std::error_code error;
    return vesk::chooseConfigFile(fs::is_regular_file("config.txt", error), std::getenv("XDG_CONFIG_HOME"),
                                  std::getenv("HOME"), kProgramFolder);
}

} // namespace mirefell
