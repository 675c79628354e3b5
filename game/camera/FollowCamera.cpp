/*
 * Turns mouse motion and the right stick into yaw and pitch, derives the front vector from them
 * and builds the matrices for the renderer. Mouse events turn the aim at once, while stick events
 * only store a position that turnWithStick applies once per update. fillUniform hands out the view
 * as rebuildView last left it, so rebuildView has to run after the update's turning and moving.
 */
#include "camera/FollowCamera.hpp"

#include "camera/CameraMath.hpp"
#include "input/StickMath.hpp"

#include <SDL3/SDL_mouse.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mirefell {

FollowCamera::FollowCamera(ICameraTarget* target, SDL_Window* window, float aspect, float fovDegrees,
                           float nearPlane, float farPlane)
    : mWindow(window), mFov(fovDegrees), mNear(nearPlane), mFar(farPlane), mTarget(target),
      mEyeHeight(target->getEyeHeight()),
      mProjection(makeCameraProjection(fovDegrees, aspect, nearPlane, farPlane)) {
    // Start looking where yaw and pitch point, so the first mouse motion does not swing the view.
    mFront = frontFromAngles(mYaw, mPitch);
    // anchor() is pure virtual and cannot be called from this constructor, so the view looks from
    // the origin until the first rebuildView.
    mView = glm::lookAtRH(glm::vec3(0.0f), mFront, glm::vec3(0.0f, 1.0f, 0.0f));
    SDL_SetWindowRelativeMouseMode(mWindow, true);
}

vesk::CameraUniform& FollowCamera::fillUniform(vesk::CameraUniform& out, float aspect) {
    // Follow the swapchain's current aspect so the picture never stretches.
    if (std::isfinite(aspect) && aspect > 0.0f) {
        // Rebuilding here is also how a new setFov value takes effect. A zero, negative or
        // non-finite aspect keeps the last projection.
        mProjection = makeCameraProjection(mFov, aspect, mNear, mFar);
    }
    out.view = mView;
    out.projection = mProjection;
    out.inverseView = glm::inverse(mView);
    out.inverseProjection = glm::inverse(mProjection);
    out.eyePosition = glm::vec4(eyePosition(), 1.0f);
    out.nearPlane = mNear;
    out.farPlane = mFar;
    out.cameraKind = cameraKind();
    out.viewToggle = viewToggleValue();
    return out;
}

void FollowCamera::onEvent(const SDL_Event& event) {
    if (event.type == SDL_EVENT_MOUSE_MOTION && !mMouseReleased) {
        const glm::vec2 turning = mouseTurnDegrees({event.motion.xrel, event.motion.yrel}, mLook);
        turn(turning.x, turning.y);
    } else if (event.type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
        if (event.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHTX) {
            // A stick held still sends no further events, so its position is kept for
            // turnWithStick to read every update.
            mLookStick.x = vesk::input::axisToUnit(event.gaxis.value);
        } else if (event.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHTY) {
            mLookStick.y = vesk::input::axisToUnit(event.gaxis.value);
        }
    } else if ((event.type == SDL_EVENT_KEY_DOWN &&
                mBindings->actionOfKey(event.key.key) == Action::ReleaseMouse) ||
               (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN &&
                mBindings->actionOfButton(static_cast<SDL_GamepadButton>(event.gbutton.button)) ==
                    Action::ReleaseMouse)) {
        mMouseReleased = !mMouseReleased;
        SDL_SetWindowRelativeMouseMode(mWindow, !mMouseReleased);
    }
}

void FollowCamera::setAngles(float yawDegrees, float pitchDegrees) {
    mYaw = yawDegrees;
    mPitch = std::clamp(pitchDegrees, -89.0f, 89.0f);
    mFront = frontFromAngles(mYaw, mPitch);
}

std::array<glm::vec3, 3> FollowCamera::getBasis() const {
    return cameraBasis(mFront);
}

std::array<glm::vec3, 2> FollowCamera::getGroundBasis() const {
    return cameraGroundBasis(mFront);
}

void FollowCamera::turn(float yawDegrees, float pitchDegrees) {
    mYaw += yawDegrees;
    // Short of vertical, front never lines up with the up vector, which would leave lookAtRH
    // without a right axis. At pitch 80 a turn of 15 stops at 89 and the surplus is dropped, so
    // turning back by 5 gives 84 at once.
    mPitch = std::min(89.0f, std::max(-89.0f, mPitch + pitchDegrees));
    mFront = frontFromAngles(mYaw, mPitch);
}

void FollowCamera::turnWithStick(float dt) {
    const glm::vec2 turning = stickTurnDegrees(vesk::input::applyDeadZone(mLookStick), dt, mLook);
    if (turning != glm::vec2(0.0f)) {
        turn(turning.x, turning.y);
    }
}

glm::vec3 FollowCamera::eyePosition() const {
    return anchor() + glm::vec3(0.0f, mEyeHeight, 0.0f) + mEyeOffset;
}

void FollowCamera::rebuildView() {
    const glm::vec3 eye = eyePosition();
    // mViewTurn holds pitch in x and yaw in y. The sum is clamped again because pitch 88 plus a
    // shake of 3 would pass the limit; mFront stays untouched.
    const glm::vec3 front =
        mViewTurn == glm::vec2(0.0f)
            ? mFront
            : frontFromAngles(mYaw + mViewTurn.y, std::clamp(mPitch + mViewTurn.x, -89.0f, 89.0f));
    mView = glm::lookAtRH(eye, eye + front, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace mirefell
