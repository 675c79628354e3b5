#pragma once

#include "controls/Bindings.hpp"
#include "settings/ConfigFileEdit.hpp"

#include <vector>

namespace mirefell {

// The lines of config.txt that hold `bindings`: bind_NAME=key and pad_bind_NAME=button for every
// action, by the names the settings table reads back. Hand them to saveConfigChanges; every other line
// of the player's file stays as it was.
std::vector<ConfigChange> bindingChanges(const Bindings& bindings);

} // namespace mirefell
