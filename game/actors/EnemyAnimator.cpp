#include "actors/EnemyAnimator.hpp"

#include "actors/EnemyBrain.hpp"

#include <algorithm>
#include <cmath>

namespace mirefell {

EnemyAnimator::EnemyAnimator(const EnemyKind& kind) : mGait(kind.gait) {}

float EnemyAnimator::consumeHitStop(float dt) {
    mFlash = std::max(0.0f, mFlash - dt);
    const float frozen = std::min(dt, mHitStop);
    mHitStop -= frozen;
    return dt - frozen;
}

void EnemyAnimator::advance(float dt, const EnemyBrain& brain, float forwardDistance, bool moved) {
    mMotion.time += dt;
    mMotion.walkPhase = std::fmod(mMotion.walkPhase + forwardDistance / enemyStrideLength(mGait), 1.0f);
    const float blend = dt / kStrideBlendTime;
    mMotion.walkWeight = std::clamp(mMotion.walkWeight + (moved ? blend : -blend), 0.0f, 1.0f);

    // A wind-up that ended, whether the blow met the player or not, swings the club down.
    mMotion.sinceBlow += dt;
    if (mWasAttacking && !brain.isAttacking()) {
        mMotion.sinceBlow = 0.0f;
    }
    mWasAttacking = brain.isAttacking();
    mMotion.windUp = brain.getWindUpProgress();
    mMotion.recoil = std::max(0.0f, mMotion.recoil - dt / kRecoilTime);
}

void EnemyAnimator::advanceDeath(float dt) {
    mMotion.sinceDeath += dt;
    // The killing blow's recoil runs out into the fall.
    mMotion.recoil = std::max(0.0f, mMotion.recoil - dt / kRecoilTime);
}

void EnemyAnimator::struck(bool killed) {
    mFlash = kFlashTime;
    mHitStop = kHitStopTime;
    mMotion.recoil = 1.0f;
    if (killed && mMotion.sinceDeath < 0.0f) {
        mMotion.sinceDeath = 0.0f;
    }
}

float EnemyAnimator::getFlash() const {
    // Full strength, easing off over the last quarter so the tint does not pop out.
    return std::clamp(mFlash / (0.25f * kFlashTime), 0.0f, 1.0f);
}

} // namespace mirefell
