#pragma once

#include "audio/SilentGameSounds.hpp"

namespace mirefell {

// The sound sink the game objects are given when they are made. The audio starts after the world is
// built (and may not start at all), so the objects report to this relay and the audio layer connects
// its sink to it while it runs; unconnected, the moments go nowhere.
class SoundRelay final : public IGameSounds {
public:
    // `sink` is not owned; nullptr disconnects.
    void connect(IGameSounds* sink);

    void swordSwing(bool upgraded) override;
    void bladeHit(const glm::vec3& enemyPosition) override;
    void playerHurt(const glm::vec3& enemyPosition) override;
    void enemyDied(const glm::vec3& position, bool boss) override;
    void footstep() override;
    void chestOpened(const glm::vec3& position) override;
    void healing(const glm::vec3& poolPosition) override;
    void gameEnded(bool victory) override;

private:
    IGameSounds* mSink = &silentGameSounds();
};

} // namespace mirefell
