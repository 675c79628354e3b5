#pragma once

#include "settings/ConfigFileEdit.hpp"

#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace mirefell {

// Writes the changes into the settings file, keeping everything else in it (see editConfigText), and
// replaces the file atomically and on the disk: a crash or a full disk leaves the old file whole.
//
// `file` is the one the game read its settings from, as findConfigFile chose it: config.txt in the
// working folder when it is there, else the user's ($XDG_CONFIG_HOME/mirefell/config.txt, by default
// ~/.config/mirefell/config.txt). Saving where the settings were read is what makes the next start read
// them back. A file that is not there yet is started (with its folders); one that is there but cannot
// be read is left alone and reported, since writing it would lose what the player wrote in it. The error
// names the file.
std::expected<void, std::string> saveConfigChanges(const std::filesystem::path& file,
                                                   std::span<const ConfigChange> changes);

} // namespace mirefell
