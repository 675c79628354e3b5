#pragma once

#include "camera/CameraMath.hpp"
#include "camera/ICameraTarget.hpp"
#include "controls/Bindings.hpp"
#include "scene/ICamera.hpp"

#include <SDL3/SDL_video.h>

namespace mirefell {

// State and mouse handling shared by the first-person and the free-fly camera: both follow the
// player, turn with the mouse or a gamepad's right stick and release the mouse with ReleaseMouse's key
// or button (H by default).
class FollowCamera : public vesk::ICamera {
public:
    FollowCamera(ICameraTarget* target, SDL_Window* window, float aspect, float fovDegrees, float nearPlane,
                 float farPlane);

    vesk::CameraUniform& fillUniform(vesk::CameraUniform& out, float aspect) override;
    void onEvent(const SDL_Event& event) override;
    std::array<glm::vec3, 3> getBasis() const override;
    std::array<glm::vec3, 2> getGroundBasis() const override;

    // Turns the view without the mouse (the timedemo's scripted camera); pitch is clamped like the mouse's.
    void setAngles(float yawDegrees, float pitchDegrees);
    float getYaw() const { return mYaw; }
    float getPitch() const { return mPitch; }
    glm::vec3 getFront() const { return mFront; }
    bool isMouseReleased() const { return mMouseReleased; }
    // Degrees of turn per pixel of mouse motion (config.txt's mouse_sensitivity).
    void setSensitivity(float degreesPerPixel) { mLook.mouseSensitivity = degreesPerPixel; }
    float getSensitivity() const { return mLook.mouseSensitivity; }
    // Sensitivity, inverted axes and the stick's rate together.
    void setLookSettings(const LookSettings& look) { mLook = look; }
    const LookSettings& getLookSettings() const { return mLook; }
    // The player's bindings, which outlive the camera; the defaults until set.
    void setBindings(const Bindings& bindings) { mBindings = &bindings; }
    // The next uniform's projection uses it.
    void setFov(float degrees) { mFov = degrees; }
    const glm::mat4& getView() const { return mView; }
    const glm::mat4& getProjection() const { return mProjection; }

protected:
    // The point the eye sits above: the player's feet, or the free-fly point.
    virtual glm::vec3 anchor() const = 0;
    virtual std::uint32_t cameraKind() const = 0;
    virtual std::uint32_t viewToggleValue() const { return 0; }
    void rebuildView();
    glm::vec3 eyePosition() const;
    // Turns by the right stick's rate for one update (the subclasses call it from onUpdate).
    void turnWithStick(float dt);
    void turn(float yawDegrees, float pitchDegrees);

    SDL_Window* mWindow;
    float mFov;
    float mNear;
    float mFar;
    glm::vec3 mFront{0.0f, 0.0f, -1.0f};
    float mYaw = 90.0f;
    float mPitch = 0.0f;
    ICameraTarget* mTarget;
    LookSettings mLook;
    float mEyeHeight;
    bool mMouseReleased = false;
    const Bindings* mBindings = &Bindings::standard();
    glm::vec2 mLookStick{0.0f}; // raw right stick, -1 to 1, before the dead zone
    // What the view does by itself on top of the player's aim (head bob, shake): the eye's offset and
    // an extra pitch and yaw in degrees. They move the picture only, never the aim the sword follows.
    glm::vec3 mEyeOffset{0.0f};
    glm::vec2 mViewTurn{0.0f};
    glm::mat4 mView{1.0f};
    glm::mat4 mProjection;
};

} // namespace mirefell
