#pragma once

#include "settings/ConfigFileEdit.hpp"
#include "settings/Settings.hpp"

#include <vector>

namespace mirefell {

// The lines config.txt needs so that it reads back as `after` where the player changed `before`: one per
// row of the settings table whose value differs, in the table's order. A value set back to the program's
// own choice (vsync unset) has no line that says so and is left out.
std::vector<ConfigChange> settingsChanges(const Settings& before, const Settings& after);

} // namespace mirefell
