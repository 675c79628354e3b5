#pragma once

#include "dungeon/RoomGrid.hpp"

#include "scene/Model.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace mirefell {

// The room loader's vocabulary: what a named part of a room model turns into. Pure rules, no GPU and
// no physics, so the loader's decisions can be checked on their own.

enum class RoomPartKind {
    EnemySpawner, // the spawn marker of an enemy kind (see enemyKindSpawnedBy)
    Chest,
    Crate,
    Plant,
    Column,
    Garden,
    Sky,
    HealingPool,
    Static, // any other name: the room's own mesh
};

// The first prefix (in the loader's order: the enemy kinds' spawn markers, then the props) that the name
// starts with decides.
RoomPartKind classifyRoomPart(std::string_view partName);

// Enemies, chests and healing pools are created on a room's first load only.
bool isSkippedWhenPopulated(RoomPartKind kind);

// A room model with a Sky marker has an open roof: the directional light shines in while the player
// stands in that room.
bool isOpenToSky(std::span<const vesk::Model> parts);

// Rounds half away from zero (7.5 -> 8, -7.5 -> -8).
std::int32_t roundHalfAwayFromZero(float value);

// The grid cell a world position lies in.
glm::ivec2 cellOfPosition(const glm::vec3& position, float roomSize = dungeon::kRoomSize);

enum class RoomAction { Load, Unload };

struct RoomStep {
    glm::ivec2 cell;
    RoomAction action;
};

// The ordered loads and unloads that keep a cell and its four direct neighbours loaded.
std::vector<RoomStep> neighbourhoodSteps(glm::ivec2 cell);

// The steps of neighbourhoodSteps that are due: a load where a room exists and is not loaded, an
// unload where one exists and is loaded. `loadedState` gives nothing for a cell without a room.
std::vector<RoomStep> dueRoomSteps(glm::ivec2 cell,
                                   const std::function<std::optional<bool>(glm::ivec2)>& loadedState);

// Mean of the positions; the origin for none.
glm::vec3 centroidOf(std::span<const glm::vec3> positions);

// World point of a model-space point of a room at `cell` turned by `rotation` about +Y.
glm::vec3 roomWorldPoint(glm::ivec2 cell, dungeon::Rotation rotation, const glm::vec3& modelPoint,
                         float roomSize = dungeon::kRoomSize);
glm::quat roomRotation(dungeon::Rotation rotation);

// A random crate orientation: a turn of u * 360 degrees about an axis in the positive octant.
glm::quat randomCrateOrientation(std::mt19937& random);

} // namespace mirefell
