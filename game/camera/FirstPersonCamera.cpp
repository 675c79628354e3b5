#include "camera/FirstPersonCamera.hpp"

#include "camera/CameraMath.hpp"
#include "camera/HeadBob.hpp"
#include "flow/GameStatus.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

FirstPersonCamera::FirstPersonCamera(const GameStatus& status, ICameraTarget* target, SDL_Window* window,
                                     float aspect, float fovDegrees, float nearPlane, float farPlane)
    : FollowCamera(target, window, aspect, fovDegrees, nearPlane, farPlane), mStatus(status) {
    mTarget->setRotation(cameraOrientation(mYaw, mPitch));
    rebuildView();
}

void FirstPersonCamera::onEvent(const SDL_Event& event) {
    // The view freezes with the world once the game has ended.
    if (mStatus.ended()) {
        return;
    }
    FollowCamera::onEvent(event);
}

void FirstPersonCamera::onUpdate(float dt) {
    if (!mStatus.ended()) {
        turnWithStick(dt);
    }
    mTarget->setRotation(cameraOrientation(mYaw, mPitch));
    moveByItself(dt);
    rebuildView();
}

void FirstPersonCamera::setMotionSettings(float screenShake, bool headBob) {
    mShake.setScale(screenShake);
    mHeadBob = headBob;
}

void FirstPersonCamera::moveByItself(float dt) {
    mShake.advance(dt);
    mViewTurn = mShake.offset();

    // The same cadence the footstep sounds follow, fed the same body positions: the eye dips as a
    // step is heard.
    mSteps.advance(mTarget->getPosition());
    mBobWeight = headBobWeight(mBobWeight, mSteps.isWalking(), mHeadBob, dt);
    const glm::vec2 bob = headBobOffset(mSteps.stridePhase(), mSteps.stepsTaken() % 2 == 1, mBobWeight);
    const glm::vec3 right = cameraGroundBasis(mFront)[1];
    mEyeOffset = right * bob.x + glm::vec3{0.0f, bob.y, 0.0f};
}

void FirstPersonCamera::setViewToggle(bool value) {
    spdlog::info("{}", value);
    mViewToggle = value;
}

} // namespace mirefell
