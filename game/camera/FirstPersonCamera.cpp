#include "camera/FirstPersonCamera.hpp"

#include "GameState.hpp"
#include "camera/CameraMath.hpp"

#include <spdlog/spdlog.h>

FirstPersonCamera::FirstPersonCamera(ICameraTarget* target, SDL_Window* window, float aspect,
                                     float fovDegrees, float nearPlane, float farPlane)
    : FollowCamera(target, window, aspect, fovDegrees, nearPlane, farPlane) {
    mTarget->setRotation(cameraOrientation(mYaw, mPitch));
    rebuildView();
}

void FirstPersonCamera::onEvent(const SDL_Event& event) {
    // The view freezes with the world once the game has ended.
    if (gGameOver || gVictory) {
        return;
    }
    FollowCamera::onEvent(event);
}

void FirstPersonCamera::onUpdate(float dt) {
    if (!gGameOver && !gVictory) {
        turnWithStick(dt);
    }
    mTarget->setRotation(cameraOrientation(mYaw, mPitch));
    rebuildView();
}

void FirstPersonCamera::setViewToggle(bool value) {
    spdlog::info("{}", value);
    mViewToggle = value;
}
