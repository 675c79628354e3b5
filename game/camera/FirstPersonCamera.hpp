#pragma once

#include "camera/FollowCamera.hpp"

// The normal view from the player's eyes; also turns the player to face where it looks.
class FirstPersonCamera : public FollowCamera {
public:
    FirstPersonCamera(ICameraTarget* target, SDL_Window* window, float aspect, float fovDegrees,
                      float nearPlane, float farPlane);

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt) override;
    void setViewToggle(bool value) override;
    bool getViewToggle() const { return mViewToggle; }

protected:
    glm::vec3 anchor() const override { return mTarget->getPosition(); }
    std::uint32_t cameraKind() const override { return 0; }
    std::uint32_t viewToggleValue() const override { return mViewToggle ? 1u : 0u; }

private:
    bool mViewToggle = false;
};
