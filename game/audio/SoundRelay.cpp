/*
 * Forwards each sound moment to whichever sink is connected at that time, so objects holding the
 * relay need not know when the sink changes.
 */
#include "audio/SoundRelay.hpp"

#include "audio/SilentGameSounds.hpp"

namespace mirefell {

void SoundRelay::connect(IGameSounds* sink) {
    // Falling back to the silent sink keeps mSink non-null, which the forwarding methods rely on.
    // Disconnect a sink before destroying it.
    mSink = sink != nullptr ? sink : &silentGameSounds();
}

void SoundRelay::swordSwing(bool upgraded) {
    mSink->swordSwing(upgraded);
}

void SoundRelay::bladeHit(const glm::vec3& enemyPosition) {
    mSink->bladeHit(enemyPosition);
}

void SoundRelay::playerHurt(const glm::vec3& enemyPosition) {
    mSink->playerHurt(enemyPosition);
}

void SoundRelay::enemyDied(const glm::vec3& position, bool boss) {
    mSink->enemyDied(position, boss);
}

void SoundRelay::footstep() {
    mSink->footstep();
}

void SoundRelay::chestOpened(const glm::vec3& position) {
    mSink->chestOpened(position);
}

void SoundRelay::healing(const glm::vec3& poolPosition) {
    mSink->healing(poolPosition);
}

void SoundRelay::gameEnded(bool victory) {
    mSink->gameEnded(victory);
}

} // namespace mirefell
