#pragma once

#include "autoplay/BotCommand.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <span>

namespace mirefell {

// Angles and key choices of a walker whose view turns with the mouse: the first-person camera looks
// along (sin yaw, 0, -cos yaw), and W, A, S, D move along its ground front and right.
namespace autoplay {

// A world position on the ground plane: (x, z).
inline glm::vec2 ground(const glm::vec3& position) {
    return {position.x, position.z};
}

// The yaw (degrees) that looks along a ground direction (x, z).
float yawTowards(glm::vec2 direction);
// The turn from one yaw to another, in (-180, 180].
float yawDifference(float from, float to);
// The ground direction of W at this yaw.
glm::vec2 groundFront(float yaw);

// Sets the keys among W, A, S, D (one or two of them) that walk closest to `direction` while the view
// looks along `yaw`.
void pressKeysToward(BotCommand& command, float yaw, glm::vec2 direction);

// Of the eight key combinations, the one whose step of `stepLength` ends on walkable ground farthest
// from `threat`; S alone when none does. The view keeps looking along `yaw`.
void pressKeysAwayFrom(BotCommand& command, float yaw, glm::vec2 player, glm::vec2 threat, float stepLength,
                       const std::function<bool(glm::vec2)>& walkable);

// Something to get out of reach of: a point and the distance within which it hurts.
struct Threat {
    glm::vec2 position;
    float range = 0.0f;
};

// Several threats at once: of the eight directions, the one whose way out (walked up to `stepLength`,
// and cut short where the ground stops being walkable) ends with the largest worst margin (the distance
// beyond a threat's range, least over all threats). So fleeing one never walks into another, and a wall
// a step behind does not trap the player against it. S alone when no direction is walkable at all;
// nothing pressed when there is no threat.
void pressKeysAwayFromAll(BotCommand& command, float yaw, glm::vec2 player, std::span<const Threat> threats,
                          float stepLength, const std::function<bool(glm::vec2)>& walkable);

} // namespace autoplay

} // namespace mirefell
