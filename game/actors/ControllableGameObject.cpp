/*
 * Turns input into the player's movement and keeps its health. Events only change mKeys; the next
 * onUpdate() turns the held keys into a step, taken by the controller when walking or by the
 * free-fly point when flying. The walked position then feeds the footsteps and, with the
 * first-person camera's basis, the sword and light anchors. Health changes go through
 * publishPlayerHealth(), so mStatus and mHealth change together.
 */
#include "actors/ControllableGameObject.hpp"

#include "flow/GameStatus.hpp"
#include "physics/CharacterController.hpp"
#include "scene/ICamera.hpp"

#include <cassert>
#include <utility>

namespace mirefell {

ControllableGameObject::ControllableGameObject(const vesk::GameObjectCreateInfo& info,
                                               ControllerHandle controller, float eyeHeight,
                                               GameStatus& status, GameEvents& events,
                                               const Bindings& bindings)
    : GameObject(info), mEyeHeight(eyeHeight), mController(std::move(controller)), mStatus(status),
      mEvents(events), mBindings(bindings) {
    // onUpdate() and getController() dereference the controller without a check, so it must exist
    // from the start.
    assert(mController != nullptr);
}

void ControllableGameObject::onEvent(const SDL_Event& event) {
    if (mStatus.ended()) {
        // The game has ended: release every held key so the player stops at once.
        mKeys = MovementKeys{};
        return;
    }
    if (event.type == SDL_EVENT_KEY_DOWN || event.type == SDL_EVENT_KEY_UP) {
        applyMovementKey(mKeys, mBindings, event.key.key, event.type == SDL_EVENT_KEY_DOWN);
    } else if (event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN || event.type == SDL_EVENT_GAMEPAD_BUTTON_UP) {
        // A button bound to no action gives no value here and leaves the held keys as they are.
        if (const auto action =
                mBindings.actionOfButton(static_cast<SDL_GamepadButton>(event.gbutton.button))) {
            applyMovementAction(mKeys, *action, event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN);
        }
    } else if (event.type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
        applyMovementAxis(mKeys, static_cast<SDL_GamepadAxis>(event.gaxis.axis), event.gaxis.value);
    }
}

void ControllableGameObject::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mFreeFly) {
        fly(dt);
        return;
    }
    // Without a camera to walk by, the player stays put.
    if (mFirstPersonCamera == nullptr) {
        return;
    }
    glm::vec3 displacement = walkDisplacement(mKeys, mFirstPersonCamera->getGroundBasis(), mSpeed, dt);
    mController->move(displacement, 0.001f, dt, ControllerFilters{});
    // The position is read back from the controller rather than summed from the displacement, so
    // the footsteps count the ground really covered.
    mTransform.position = glm::vec3(mController->getFootPosition());
    if (mFootsteps.advance(mTransform.position)) {
        mEvents.emplace_back(Footstep{});
    }
}

void ControllableGameObject::fly(float dt) {
    if (mDebugCamera == nullptr) {
        return;
    }
    // Flight bypasses the controller, so neither the body nor the footstep cadence advances.
    mFreeFlyPoint += flyDisplacement(mKeys, mDebugCamera->getBasis(), mSpeed, dt);
}

void ControllableGameObject::setFreeFly(bool on) {
    // The point restarts at the body on every call, on or off, so a flight begins where the player
    // stands.
    mFreeFlyPoint = mTransform.position;
    mFreeFly = on;
}

float ControllableGameObject::takeDamage(float amount) {
    // Read before publishing, so that only the blow that ends the game reports it. With health
    // 0.2, a hit of 0.5 publishes 0 and adds GameEnded; a further hit finds wasOver true and adds
    // nothing.
    const bool wasOver = mStatus.gameOver;
    mHealth = publishPlayerHealth(mStatus, mHealth - amount);
    if (mStatus.gameOver && !wasOver) {
        mEvents.emplace_back(GameEnded{.victory = false});
    }
    return mHealth;
}

float ControllableGameObject::heal(float amount) {
    mHealth = publishPlayerHealth(mStatus, mHealth + amount);
    return mHealth;
}

std::array<glm::vec3, 3> ControllableGameObject::anchorBasis() const {
    if (mFirstPersonCamera == nullptr) {
        return {glm::vec3{0.0f, 0.0f, -1.0f}, glm::vec3{1.0f, 0.0f, 0.0f}, glm::vec3{0.0f, 1.0f, 0.0f}};
    }
    return mFirstPersonCamera->getBasis();
}

vesk::Transform ControllableGameObject::getSwordAnchor() const {
    // The eye stands straight above the feet: feet at y 2 with an eye height of 1.6 give y 3.6.
    // The anchor's offset follows the camera's basis, while its rotation is the body's.
    glm::vec3 eye = mTransform.position + glm::vec3{0.0f, mEyeHeight, 0.0f};
    return {.position = swordAnchorPosition(eye, anchorBasis()),
            .scale = glm::vec3{1.0f},
            .rotation = mTransform.rotation};
}

vesk::Transform ControllableGameObject::getLightAnchor() const {
    glm::vec3 eye = mTransform.position + glm::vec3{0.0f, mEyeHeight, 0.0f};
    return {.position = lightAnchorPosition(eye, anchorBasis()),
            .scale = glm::vec3{1.0f},
            .rotation = mTransform.rotation};
}

} // namespace mirefell
