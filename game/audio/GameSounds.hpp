#pragma once

#include "audio/IGameSounds.hpp"

namespace mirefell {

// The process-wide sound sink the game objects report to. Until one is installed (tests, tools, a
// machine where sound could not start) it is a silent one.
IGameSounds& gameSounds();
// Installs `sounds` (not owned), or the silent sink again for nullptr.
void setGameSounds(IGameSounds* sounds);

} // namespace mirefell
