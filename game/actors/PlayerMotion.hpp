#pragma once

#include "controls/Action.hpp"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keycode.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace mirefell {

class Bindings;

// Held movement: the walking actions (W, S, A, D by default), free flight's Space and Left Ctrl, and a
// gamepad's left stick.
struct MovementKeys {
    bool forward = false;
    bool back = false;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    glm::vec2 stick{0.0f}; // -1 to 1 each, x right and y down as SDL reports it, before the dead zone
};

// Records a walking action's key or button going down or up; false for the other actions.
bool applyMovementAction(MovementKeys& keys, Action action, bool pressed);
// Records a key going down or up: a walking action's through `bindings`, or free flight's fixed Space
// and Left Ctrl unless an action has them; false for keys that do not move the player.
bool applyMovementKey(MovementKeys& keys, const Bindings& bindings, SDL_Keycode key, bool pressed);
// Records a left-stick axis (SDL's raw value); false for the other axes.
bool applyMovementAxis(MovementKeys& keys, SDL_GamepadAxis axis, std::int16_t value);

// Pressing the capsule to the floor every update stands in for gravity; it is per update on purpose.
inline constexpr float kFloorPress = -0.05f;

// Walking displacement for one update on the ground basis: diagonals are not faster. The stick walks at
// its deflection's share of the speed (after the dead zone); keys and stick together are never faster
// than the speed.
glm::vec3 walkDisplacement(const MovementKeys& keys, const std::array<glm::vec3, 2>& groundBasis, float speed,
                           float dt);

// Free-fly displacement on the full 3D basis (front, right, up).
glm::vec3 flyDisplacement(const MovementKeys& keys, const std::array<glm::vec3, 3>& basis, float speed,
                          float dt);

// Where the sword and the light hang beside the eye, on the first-person camera's basis.
glm::vec3 swordAnchorPosition(const glm::vec3& eye, const std::array<glm::vec3, 3>& basis);
glm::vec3 lightAnchorPosition(const glm::vec3& eye, const std::array<glm::vec3, 3>& basis);

struct GameStatus;

// Clamps the player's health to [0, 1], publishes it and the game-over flag to `status` and returns it.
float publishPlayerHealth(GameStatus& status, float health);

// Healing pools heal a fixed amount per update (not per second) within their radius.
inline constexpr float kHealingRadius = 1.15f;
inline constexpr float kHealingPerUpdate = 0.001f;
float healingAmount(float distanceToPool);

} // namespace mirefell
