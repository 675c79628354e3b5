#include "actors/EnemyBrain.hpp"

#include <algorithm>
#include <cmath>

namespace mirefell {

EnemyBrain::EnemyBrain(const EnemyKind& kind) : mKind(&kind), mHealth(kind.stats.health) {}

EnemyIntent EnemyBrain::update(float dt, const glm::vec3& toPlayer) {
    EnemyIntent intent;
    if (mDead) {
        return intent;
    }
    float distance = glm::length(toPlayer);
    if (distance >= kLoseDistance) {
        mChasing = false;
    }
    if (!mChasing) {
        // A newly alerted enemy first moves on the next update.
        mChasing = distance < mKind->stats.aggroRange;
        return intent;
    }

    // Facing needs a horizontal direction: with the player straight above or on the same spot the
    // look-at rotation is undefined, so the last facing is kept.
    glm::vec3 direction = toPlayer / distance;
    if (distance > 1e-4f && glm::length(glm::vec2{direction.x, direction.z}) > 1e-4f) {
        mFacing = glm::quatLookAtRH(direction, glm::vec3{0.0f, 1.0f, 0.0f});
    }
    intent.faces = true;
    intent.rotation = mFacing;

    if (distance > mKind->stats.stopDistance) {
        intent.moves = true;
        intent.displacement = moveStep(dt);
    }
    updateAttack(dt, distance, intent);
    return intent;
}

glm::vec3 EnemyBrain::moveStep(float dt) {
    glm::vec3 forward = mFacing * glm::vec3{0.0f, 0.0f, -1.0f} * (dt * mKind->stats.speed);
    glm::vec3 step{forward.x, -0.01f, forward.z};
    if (mStaggered) {
        // Knocked back away from the player, with a small hop while the stagger is fresh.
        float t = mStaggerTimer;
        step.x = -step.x * t * 30.0f;
        step.z = -step.z * t * 30.0f;
        step.y = t >= 0.1f ? t * 0.05f : -0.01f;
        mStaggerTimer -= dt;
        if (mStaggerTimer <= 0.0f) {
            mStaggered = false;
            mStaggerTimer = kStaggerDuration;
        }
    }
    return step;
}

void EnemyBrain::updateAttack(float dt, float distance, EnemyIntent& intent) {
    bool inRange = distance <= mKind->stats.attackRange;
    if (!mAttacking) {
        if (!inRange) {
            return;
        }
        mAttacking = true;
        mWindUpLength = mAttackTimer;
    }
    mAttackTimer -= dt;
    if (mAttackTimer > 0.0f) {
        return;
    }
    // Leaving range during the wind-up wastes the attack.
    intent.hitsPlayer = inRange;
    mAttackTimer = mKind->stats.attackCooldown;
    mAttacking = false;
}

float EnemyBrain::getWindUpProgress() const {
    if (!mAttacking || mWindUpLength <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(1.0f - mAttackTimer / mWindUpLength, 0.0f, 1.0f);
}

DamageResult EnemyBrain::takeDamage(float amount) {
    if (mStaggered) {
        return DamageResult::Ignored;
    }
    mHealth -= amount;
    DamageResult result = DamageResult::Hurt;
    if (mHealth <= 0.0f) {
        mDead = true;
        result = DamageResult::Killed;
    }
    mStaggered = true;
    return result;
}

} // namespace mirefell
