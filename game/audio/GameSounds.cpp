/*
 * Keeps one process-wide pointer to the current sound sink, starting at a sink that does nothing.
 */
#include "audio/GameSounds.hpp"

namespace mirefell {

namespace {

class SilentGameSounds : public IGameSounds {
public:
    void swordSwing(bool /*upgraded*/) override {}
    void bladeHit(const glm::vec3& /*enemyPosition*/) override {}
    void playerHurt(const glm::vec3& /*enemyPosition*/) override {}
    void enemyDied(const glm::vec3& /*position*/, bool /*boss*/) override {}
    void footstep() override {}
    void chestOpened(const glm::vec3& /*position*/) override {}
    void healing(const glm::vec3& /*poolPosition*/) override {}
    void gameEnded(bool /*victory*/) override {}
};

SilentGameSounds gSilentSounds;
IGameSounds* gSounds = &gSilentSounds;

} // namespace

IGameSounds& gameSounds() {
    return *gSounds;
}

void setGameSounds(IGameSounds* sounds) {
    // The pointer is never null, so gameSounds() can dereference it unchecked. An installed sink
    // must stay alive until it is replaced.
    gSounds = sounds != nullptr ? sounds : &gSilentSounds;
}

} // namespace mirefell
