#pragma once

#include "dungeon/DungeonLayout.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace mirefell {

// The timedemo's fixed walk, as pure functions of the layout and the demo clock, so every run of
// one seed renders the same frames whatever the machine's speed.

// `roomCount` cells from the spawn room (0, 0) down the layout's tree (each room leads back to the
// cell it was reached from), towards the first room in cell order that lies deep enough; in a
// shallower dungeon, towards its deepest room. Empty without a spawn room.
std::vector<GridCell> timedemoRoute(const RoomMap& rooms, std::size_t roomCount);

// Where the player stands and looks at a moment of the demo.
struct TimedemoPose {
    glm::vec3 position{0.0f}; // on the floor
    float yawDegrees = 0.0f;  // 0 looks down -Z, 90 down +X
    float pitchDegrees = 0.0f;
};

// The pose `seconds` into the demo when walking at `speed` units per second through the `points`
// in order (then standing at the last one). The view follows the walking direction and sweeps
// slowly left and right, up and down, so the frames show walls, floor and the room ahead.
TimedemoPose timedemoPose(std::span<const glm::vec3> points, float speed, float seconds);

} // namespace mirefell
