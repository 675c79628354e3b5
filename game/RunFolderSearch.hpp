#pragma once

#include "core/AssetPath.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirefell {

// Reads the environment once (the working folder, XDG_CONFIG_HOME, XDG_CACHE_HOME, HOME, where the
// executable lies) and applies the path rules of core/DataPaths to it.

// The data folder (--data, else ./assets, else the installed one) and the shader cache folder for it and
// this version of the game; the error names every folder that was looked in.
std::expected<vesk::RunFolders, std::string> findRunFolders(const std::optional<std::string>& dataOption,
                                                            std::string_view version);

// config.txt in the working folder, else the one in the user's config folder.
std::filesystem::path findConfigFile();

} // namespace mirefell
