#include "camera/FirstPersonCamera.hpp"

#include "camera/CameraMath.hpp"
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
    rebuildView();
}

void FirstPersonCamera::setViewToggle(bool value) {
    spdlog::info("{}", value);
    mViewToggle = value;
}

} // namespace mirefell
