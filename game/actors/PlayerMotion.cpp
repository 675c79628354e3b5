/*
 * Turns held input into per-update movement and holds the small rules for anchors, health and
 * healing. The apply functions record keys and stick axes in a MovementKeys, and walkDisplacement
 * or flyDisplacement later reads it with a basis, a speed and a time step. Nothing is kept here
 * between calls: the caller owns the MovementKeys and the GameStatus.
 */
#include "actors/PlayerMotion.hpp"

#include "controls/Bindings.hpp"
#include "flow/GameStatus.hpp"
#include "input/StickMath.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace mirefell {

namespace {

// Which flag each walking action holds while its key is down.
constexpr std::array<std::pair<Action, bool MovementKeys::*>, 4> kWalkActions{{
    {Action::Forward, &MovementKeys::forward},
    {Action::Back, &MovementKeys::back},
    {Action::Left, &MovementKeys::left},
    {Action::Right, &MovementKeys::right},
}};

} // namespace

// Looks the action up by the first member of each pair, then writes the flag through the pair's
// member pointer. A new walking action needs only a row in kWalkActions and a flag.
bool applyMovementAction(MovementKeys& keys, Action action, bool pressed) {
    const auto* entry =
        std::ranges::find(kWalkActions, action, &std::pair<Action, bool MovementKeys::*>::first);
    if (entry == kWalkActions.end()) {
        return false;
    }
    keys.*(entry->second) = pressed;
    return true;
}

bool applyMovementKey(MovementKeys& keys, const Bindings& bindings, SDL_Keycode key, bool pressed) {
    // A bound key ends here even when its action is not a walking one, so Space bound to something
    // else no longer raises the player in free flight.
    if (const auto action = bindings.actionOfKey(key)) {
        return applyMovementAction(keys, *action, pressed);
    }
    // Rising and sinking in free flight are the developer's and stay on their keys.
    if (key == SDLK_SPACE) {
        keys.up = pressed;
        return true;
    }
    if (key == SDLK_LCTRL) {
        keys.down = pressed;
        return true;
    }
    return false;
}

bool applyMovementAxis(MovementKeys& keys, SDL_GamepadAxis axis, std::int16_t value) {
    switch (axis) {
    case SDL_GAMEPAD_AXIS_LEFTX:
        keys.stick.x = vesk::input::axisToUnit(value);
        return true;
    case SDL_GAMEPAD_AXIS_LEFTY:
        keys.stick.y = vesk::input::axisToUnit(value);
        return true;
    default:
        return false;
    }
}

namespace {

// The sum of the held W/A/S/D directions along the given front and right axes (zero when they cancel).
glm::vec3 planarDirection(const MovementKeys& keys, const glm::vec3& front, const glm::vec3& right) {
    const auto axis = [](bool positive, bool negative) {
        return static_cast<float>(positive) - static_cast<float>(negative);
    };
    return front * axis(keys.forward, keys.back) + right * axis(keys.right, keys.left);
}

glm::vec3 scaledDirection(const glm::vec3& direction, float speed, float dt) {
    // Opposite keys cancel to exactly zero, and normalizing a zero vector would give NaN.
    if (direction == glm::vec3{0.0f}) {
        return direction;
    }
    return glm::normalize(direction) * speed * dt;
}

} // namespace

glm::vec3 walkDisplacement(const MovementKeys& keys, const std::array<glm::vec3, 2>& groundBasis, float speed,
                           float dt) {
    const auto& [front, right] = groundBasis;
    glm::vec3 d = planarDirection(keys, front, right);
    const glm::vec2 stick = vesk::input::applyDeadZone(keys.stick);
    if (stick == glm::vec2(0.0f)) {
        d = scaledDirection(d, speed, dt);
        return {d.x, kFloorPress, d.z};
    }
    // The keys count as one full-length push before the stick is added, so a diagonal on the keys
    // weighs no more than a single key.
    if (d != glm::vec3(0.0f)) {
        d = glm::normalize(d);
    }
    // Pushing the stick up (negative y) walks forward.
    d += front * -stick.y + right * stick.x;
    const float length = glm::length(d);
    // Only longer sums are cut back, which keeps a gentle push slow: the stick alone at 0.5 walks
    // at half speed, while forward plus that same push makes 1.5 and is cut to 1.
    if (length > 1.0f) {
        d /= length;
    }
    d *= speed * dt;
    return {d.x, kFloorPress, d.z};
}

// Reads the keys only; the stick has no effect in free flight. Up and down together cancel.
glm::vec3 flyDisplacement(const MovementKeys& keys, const std::array<glm::vec3, 3>& basis, float speed,
                          float dt) {
    const auto& [front, right, up] = basis;
    glm::vec3 d = planarDirection(keys, front, right);
    if (keys.up) {
        d += up;
    }
    if (keys.down) {
        d -= up;
    }
    return scaledDirection(d, speed, dt);
}

glm::vec3 swordAnchorPosition(const glm::vec3& eye, const std::array<glm::vec3, 3>& basis) {
    const auto& [front, right, up] = basis;
    return eye + front * 1.0f + right * 0.5f - up * 0.3f;
}

glm::vec3 lightAnchorPosition(const glm::vec3& eye, const std::array<glm::vec3, 3>& basis) {
    const auto& [front, right, up] = basis;
    return eye + front * 0.5f - right * 0.25f - up * 0.05f;
}

float publishPlayerHealth(GameStatus& status, float health) {
    // With the arguments in this order a NaN health becomes 0. The clamp also yields an exact 0
    // for anything below, which the equality test for game over relies on.
    health = std::min(1.0f, std::max(0.0f, health));
    status.playerHealth = health;
    status.gameOver = health == 0.0f;
    return health;
}

float healingAmount(float distanceToPool) {
    return distanceToPool <= kHealingRadius ? kHealingPerUpdate : 0.0f;
}

} // namespace mirefell
