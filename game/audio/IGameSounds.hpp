#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// What the game's rules tell the sound: the moments a player should hear. Game objects are handed a sink
// when they are made and never see how (or whether) anything plays, so their logic runs the same in
// tests.
class IGameSounds {
public:
    virtual ~IGameSounds() = default;
    // A swing started; the upgraded sword swings heavier.
    virtual void swordSwing(bool upgraded) = 0;
    // The blade struck an enemy standing at `enemyPosition`.
    virtual void bladeHit(const glm::vec3& enemyPosition) = 0;
    // An enemy at `enemyPosition` hit the player.
    virtual void playerHurt(const glm::vec3& enemyPosition) = 0;
    virtual void enemyDied(const glm::vec3& position, bool boss) = 0;
    // The player's body covered another stride on foot.
    virtual void footstep() = 0;
    virtual void chestOpened(const glm::vec3& position) = 0;
    // A pool healed the player this update; the shimmer goes on while this keeps coming.
    virtual void healing(const glm::vec3& poolPosition) = 0;
    // The boss died (victory) or the player's health ran out.
    virtual void gameEnded(bool victory) = 0;
};

} // namespace mirefell
