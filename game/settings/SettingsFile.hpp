#pragma once

#include "settings/Settings.hpp"

#include <filesystem>
#include <istream>

namespace mirefell {

// The settings a config.txt stream gives, read row by row from the settings table: the last line of a
// key wins, unknown keys are ignored in silence, and a value its row refuses is ignored with one
// warning that names the key and the rule ("config.txt: ignoring fov=abc (expected vertical degrees
// from 30 to 100)"), so an earlier line of the key still counts. Keys left out keep their defaults.
Settings parseSettings(std::istream& in);
// The settings of the file at `path`; a file that cannot be opened gives the defaults, silently.
Settings readSettings(const std::filesystem::path& path);

} // namespace mirefell
