#pragma once

#include "camera/FollowCamera.hpp"

namespace mirefell {

struct GameStatus;

// The normal view from the player's eyes; also turns the player to face where it looks. It freezes
// with the world once the game has ended.
class FirstPersonCamera : public FollowCamera {
public:
    // `status` is the game's, read every frame; it outlives the camera.
    FirstPersonCamera(const GameStatus& status, ICameraTarget* target, SDL_Window* window, float aspect,
                      float fovDegrees, float nearPlane, float farPlane);

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt) override;
    void setViewToggle(bool value) override;
    bool getViewToggle() const { return mViewToggle; }

protected:
    glm::vec3 anchor() const override { return mTarget->getPosition(); }
    std::uint32_t cameraKind() const override { return 0; }
    std::uint32_t viewToggleValue() const override { return mViewToggle ? 1u : 0u; }

private:
    const GameStatus& mStatus;
    bool mViewToggle = false;
};

} // namespace mirefell
