/*
 * Provides the one shared silent sink, built on first use.
 */
#include "audio/SilentGameSounds.hpp"

namespace mirefell {

IGameSounds& silentGameSounds() {
    static SilentGameSounds silent;
    return silent;
}

} // namespace mirefell
