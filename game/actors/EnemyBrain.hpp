#pragma once

#include "actors/EnemyKind.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mirefell {

// What the enemy wants done with its body this update.
struct EnemyIntent {
    bool faces = false; // the rotation below is to be applied
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool moves = false; // the controller is to be moved by the displacement
    glm::vec3 displacement{0.0f};
    bool hitsPlayer = false; // an attack resolved with the player in range
};

enum class DamageResult { Ignored, Hurt, Killed };

// The enemy's behaviour without a body: idle, chasing (turning to the player, moving while farther
// than its stop distance), attacking (a wind-up that resolves into a hit or a miss), and the short
// stagger after being hit during which it is knocked back and immune.
class EnemyBrain {
public:
    // The kind is a row of a table that outlives every enemy.
    explicit EnemyBrain(const EnemyKind& kind);

    // toPlayer: player foot position minus enemy foot position.
    EnemyIntent update(float dt, const glm::vec3& toPlayer);
    DamageResult takeDamage(float amount);

    const EnemyKind& getKind() const { return *mKind; }
    const EnemyStats& getStats() const { return mKind->stats; }
    bool isDead() const { return mDead; }
    bool isChasing() const { return mChasing; }
    bool isAttacking() const { return mAttacking; }
    bool isStaggered() const { return mStaggered; }
    float getHealth() const { return mHealth; }
    float getAttackTimer() const { return mAttackTimer; }
    // How far the current wind-up has come, 0 at its start to 1 when the blow resolves; 0 when not
    // attacking. The first wind-up and the later ones differ in length (the cooldown).
    float getWindUpProgress() const;
    float getStaggerTimer() const { return mStaggerTimer; }

private:
    // Losing the player happens at this fixed distance, whatever the kind's aggro range.
    static constexpr float kLoseDistance = 7.5f;
    static constexpr float kStaggerDuration = 0.2f;

    glm::vec3 moveStep(float dt);
    void updateAttack(float dt, float distance, EnemyIntent& intent);

    const EnemyKind* mKind;
    bool mChasing = false;
    bool mAttacking = false;
    float mAttackTimer = 2.0f;
    float mWindUpLength = 2.0f; // the attack timer's value when the current wind-up began
    float mHealth;
    bool mStaggered = false;
    float mStaggerTimer = kStaggerDuration;
    bool mDead = false;
    glm::quat mFacing{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace mirefell
