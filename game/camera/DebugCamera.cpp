/*
 * Applies the stick's turn before rebuilding the view, so each update shows its own turn;
 * construction builds the first view.
 */
#include "camera/DebugCamera.hpp"

namespace mirefell {

DebugCamera::DebugCamera(ICameraTarget* target, SDL_Window* window, float aspect, float fovDegrees,
                         float nearPlane, float farPlane)
    : FollowCamera(target, window, aspect, fovDegrees, nearPlane, farPlane) {
    rebuildView();
}

void DebugCamera::onUpdate(float dt) {
    turnWithStick(dt);
    rebuildView();
}

} // namespace mirefell
