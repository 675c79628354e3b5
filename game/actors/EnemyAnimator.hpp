#pragma once

#include "actors/EnemyPose.hpp"
#include "actors/HitStop.hpp"

namespace mirefell {

class EnemyBrain;

// The clocks behind an enemy's pose and its hit feedback: the walk's phase (advanced by the ground the
// body covered, so the feet never slide), the breathing, the club's swing, the recoil, the flash and
// the hit-stop after a blow lands, and the fall and sinking after death. Knows nothing of the GPU or
// the physics world.
class EnemyAnimator {
public:
    static constexpr float kFlashTime = 0.08f; // the bright tint after a blow lands
    static constexpr float kRecoilTime = 0.3f;
    static constexpr float kStrideBlendTime = 0.2f; // from standing to full stride and back

    explicit EnemyAnimator(const EnemyKind& kind);

    // Spends the hit-stop first: returns the part of `dt` the enemy may live (0 while frozen). The
    // flash fades in real time, frozen or not.
    float consumeHitStop(float dt);

    // One update of a living enemy, after its brain's: `forwardDistance` is how far the body moved
    // along its facing (negative when knocked back), `moved` whether it moved at all.
    void advance(float dt, const EnemyBrain& brain, float forwardDistance, bool moved);
    // One update of a dead one: the fall and the sinking.
    void advanceDeath(float dt);

    // A blow landed: flash, hit-stop (kHitStopTime, the blade's own) and recoil; a killing blow also starts
    // the fall.
    void struck(bool killed);

    float getFlash() const;
    bool isFrozen() const { return mHitStop > 0.0f; }
    // Dead, fallen and sunk out of sight: the body may go.
    bool isGone() const { return mMotion.sinceDeath >= mGait.deathTime(); }
    const EnemyMotion& getMotion() const { return mMotion; }
    const EnemyGait& getGait() const { return mGait; }
    EnemyPose pose() const { return enemyPose(mMotion, mGait); }

private:
    EnemyGait mGait;
    EnemyMotion mMotion;
    bool mWasAttacking = false;
    float mHitStop = 0.0f;
    float mFlash = 0.0f;
};

} // namespace mirefell
