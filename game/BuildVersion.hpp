#pragma once

#include <string_view>

namespace mirefell {

// The game's version: the project's version number and, when it was built from a git checkout, the
// commit, for example "0.1.0 (commit 1a2b3c4d5e6f)". Defined in a source the build writes, the only
// object that changes from one commit to the next.
std::string_view buildVersion();

} // namespace mirefell
