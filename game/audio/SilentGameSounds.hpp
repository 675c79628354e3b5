#pragma once

#include "audio/IGameSounds.hpp"

namespace mirefell {

// The sink for a game without sound: tests, tools, a machine where the audio could not start, and the
// moments before it does. It holds nothing, so one instance serves everyone.
class SilentGameSounds final : public IGameSounds {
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

// The shared silent sink.
IGameSounds& silentGameSounds();

} // namespace mirefell
