#pragma once

#include "audio/FootstepCadence.hpp"
#include "camera/CameraShake.hpp"
#include "camera/FollowCamera.hpp"

namespace mirefell {

struct GameStatus;

// The normal view from the player's eyes; also turns the player to face where it looks. It freezes
// with the world once the game has ended. The view bobs with the footsteps, dips when the player's
// blow lands and shakes when the player is hit, each as far as the player's settings allow.
class FirstPersonCamera : public FollowCamera {
public:
    // `status` is the game's, read every frame; it outlives the camera.
    FirstPersonCamera(const GameStatus& status, ICameraTarget* target, SDL_Window* window, float aspect,
                      float fovDegrees, float nearPlane, float farPlane);

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt) override;
    void setViewToggle(bool value) override;
    bool getViewToggle() const { return mViewToggle; }

    // The screen_shake (0 to 1) and head_bob settings; at 0 and false the view never moves by itself.
    void setMotionSettings(float screenShake, bool headBob);
    // The player's blow has landed: a short punch of the view.
    void punch() { mShake.kick(CameraShake::Kind::Punch); }
    // The player was hit: the view shakes.
    void shake() { mShake.kick(CameraShake::Kind::Hit); }

protected:
    glm::vec3 anchor() const override { return mTarget->getPosition(); }
    std::uint32_t cameraKind() const override { return 0; }
    std::uint32_t viewToggleValue() const override { return mViewToggle ? 1u : 0u; }

private:
    // The bob and shake of this update, into the view's own offsets.
    void moveByItself(float dt);

    const GameStatus& mStatus;
    bool mViewToggle = false;
    CameraShake mShake;
    FootstepCadence mSteps;
    float mBobWeight = 0.0f;
    bool mHeadBob = false; // still until setMotionSettings hands over the player's head_bob
};

} // namespace mirefell
