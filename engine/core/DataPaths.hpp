#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The rules that decide where a run finds its data and settings and keeps its caches. They are pure:
// the environment's values (variables, what exists, what is writable) come in as parameters, so the
// caller reads the environment once and the rules are tested as tables. `program` is the name of the
// program's own folder inside the shared and the user's folders.

// The data folder: the one given on the command line, else "assets" in the working folder when it is a
// folder (the repository's layout), else the installed one. With none of them present, the error names
// every folder that was looked at.
std::expected<std::filesystem::path, std::string>
chooseDataFolder(const std::optional<std::filesystem::path>& given, const std::filesystem::path& installed,
                 const std::function<bool(const std::filesystem::path&)>& isFolder);

// The installed data folder for an executable in PREFIX/games: PREFIX/share/games/PROGRAM.
std::filesystem::path installedDataFolder(const std::filesystem::path& executable, std::string_view program);

// A base folder of the XDG rules: the variable's value when it is an absolute path; unset, empty or
// relative (the rules say to ignore a relative one) falls back to HOME/fallbackUnderHome. Without a
// usable variable or home there is no folder.
std::optional<std::filesystem::path> xdgFolder(const char* variable, const char* home,
                                               const std::filesystem::path& fallbackUnderHome);

// The settings file: config.txt in the working folder when it is there, else
// $XDG_CONFIG_HOME/PROGRAM/config.txt (by default ~/.config/PROGRAM/config.txt). Without a home either,
// the working folder's name is kept: it does not exist, so the defaults apply.
std::filesystem::path chooseConfigFile(bool workingFolderHasConfig, const char* xdgConfigHome,
                                       const char* home, std::string_view program);

// The folder for shader caches a read-only data folder cannot hold:
// $XDG_CACHE_HOME/PROGRAM/shaders/KEY (by default ~/.cache/PROGRAM/shaders/KEY), or none without a
// usable variable or home. KEY comes from shaderCacheKey.
std::optional<std::filesystem::path> chooseShaderCacheFolder(const char* xdgCacheHome, const char* home,
                                                             std::string_view program, std::string_view key);

// One cache folder per build and data folder. A cache is reused while it is newer than its source, and an
// upgrade installs sources older than the caches an earlier version wrote: without the version in the
// name, the new game would load the old game's shaders. The data folder's hash keeps two data folders
// (--data) apart the same way.
std::string shaderCacheKey(std::string_view version, const std::filesystem::path& dataFolder);

// The cache file of one shader source: beside the source when its folder is writable, else in the
// fallback folder under the source's file name; without a fallback, beside the source (the write then
// fails and the shader is compiled in memory).
std::filesystem::path chooseShaderCacheFile(const std::filesystem::path& source, bool sourceFolderWritable,
                                            const std::optional<std::filesystem::path>& fallbackFolder);

} // namespace vesk
