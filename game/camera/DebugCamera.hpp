#pragma once

#include "camera/FollowCamera.hpp"

namespace mirefell {

// The free-fly view: looks from the point the player controller flies while free flight is on.
class DebugCamera : public FollowCamera {
public:
    DebugCamera(ICameraTarget* target, SDL_Window* window, float aspect, float fovDegrees, float nearPlane,
                float farPlane);

    void onUpdate(float dt) override;
    void setViewToggle(bool /*value*/) override {}

protected:
    glm::vec3 anchor() const override { return mTarget->getFreeFlyPoint(); }
    std::uint32_t cameraKind() const override { return 1; }
};

} // namespace mirefell
