#pragma once

#include "actors/PlayerMotion.hpp"
#include "audio/FootstepCadence.hpp"
#include "camera/ICameraTarget.hpp"
#include "controls/Bindings.hpp"
#include "flow/GameEvents.hpp"
#include "physics/PhysicsEngine.hpp"
#include "scene/GameObject.hpp"

namespace vesk {
class ICamera;
}

namespace mirefell {

struct GameStatus;

// The player: a capsule character controller walked with the walking actions' keys and buttons (W, A, S,
// D by default) or a gamepad's left stick along the
// first-person camera's ground plane. Keeps the player's health and publishes the points the sword and the
// light hang from. In free-fly mode it moves a separate point for the debug camera and leaves the body where
// it is.
class ControllableGameObject : public vesk::GameObject, public ICameraTarget {
public:
    // The player publishes its health and the end of the game to `status`, and reports its footsteps
    // and its death into `events`; it walks by `bindings`. All three outlive it. The player's body is
    // `controller`, which it keeps.
    ControllableGameObject(const vesk::GameObjectCreateInfo& info, ControllerHandle controller,
                           float eyeHeight, GameStatus& status, GameEvents& events,
                           const Bindings& bindings = Bindings::standard());

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;

    void setFirstPersonCamera(vesk::ICamera* camera) { mFirstPersonCamera = camera; }
    void setDebugCamera(vesk::ICamera* camera) { mDebugCamera = camera; }

    glm::vec3 getPosition() const override { return mTransform.position; }
    float getEyeHeight() const override { return mEyeHeight; }
    glm::vec3 getFreeFlyPoint() const override { return mFreeFlyPoint; }
    void setRotation(const glm::quat& rotation) override { mTransform.rotation = rotation; }

    void setFreeFly(bool on);
    bool isFreeFly() const { return mFreeFly; }

    // Both clamp to [0, 1], publish the health and the game-over flag, and return the new health.
    float takeDamage(float amount);
    float heal(float amount);
    float getHealth() const { return mHealth; }
    // The status of the game this player plays: its opponents stop once it is lost.
    const GameStatus& getStatus() const { return mStatus; }

    vesk::Transform getSwordAnchor() const;
    vesk::Transform getLightAnchor() const;

    const MovementKeys& getKeys() const { return mKeys; }
    CharacterController& getController() const { return *mController; }

private:
    void fly(float dt);
    // The first-person camera's front, right and up; looking along -Z before there is a camera.
    std::array<glm::vec3, 3> anchorBasis() const;

    MovementKeys mKeys;
    FootstepCadence mFootsteps;
    float mSpeed = 7.0f;
    float mEyeHeight;
    float mHealth = 1.0f;
    bool mFreeFly = false;
    glm::vec3 mFreeFlyPoint{0.0f};
    vesk::ICamera* mFirstPersonCamera = nullptr;
    vesk::ICamera* mDebugCamera = nullptr;
    ControllerHandle mController;
    GameStatus& mStatus;
    GameEvents& mEvents;
    const Bindings& mBindings;
};

} // namespace mirefell
