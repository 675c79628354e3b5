/*
 * Sorts the named parts of a room model into kinds, decides which rooms around a cell are due to
 * load or unload, and maps between grid cells, model space and world space. dueRoomSteps filters
 * the list from neighbourhoodSteps through a state query its caller supplies, and isOpenToSky
 * rests on classifyRoomPart. Nothing is kept between calls; random results advance the generator
 * passed in.
 */
#include "dungeon/RoomRules.hpp"

#include "actors/EnemyKinds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace mirefell {

namespace {

// The first match wins, so a longer prefix that begins with one of these must stand before it.
constexpr std::array<std::pair<std::string_view, RoomPartKind>, 7> kPrefixes{{
    {"Chest", RoomPartKind::Chest},
    {"Crate", RoomPartKind::Crate},
    {"Plant", RoomPartKind::Plant},
    {"Column", RoomPartKind::Column},
    {"Garden", RoomPartKind::Garden},
    {"Sky", RoomPartKind::Sky},
    {"HealingPool", RoomPartKind::HealingPool},
}};

// One generator output to a float in [0, 1): the top 24 bits fill a float's mantissa exactly.
float unitFloat(std::mt19937& random) {
    // The largest draw gives 1 - 2^-24, so the result cannot round up to 1.
    return static_cast<float>(random() >> 8) * 0x1.0p-24f;
}

} // namespace

RoomPartKind classifyRoomPart(std::string_view partName) {
    // RoomSpawner::spawnPart repeats this lookup for an EnemySpawner and dereferences it
    // unchecked, so that kind may be returned only when the lookup succeeds.
    if (enemyKindSpawnedBy(partName) != nullptr) {
        return RoomPartKind::EnemySpawner;
    }
    for (const auto& [prefix, kind] : kPrefixes) {
        if (partName.starts_with(prefix)) {
            return kind;
        }
    }
    return RoomPartKind::Static;
}

bool isSkippedWhenPopulated(RoomPartKind kind) {
    switch (kind) {
    case RoomPartKind::EnemySpawner:
    case RoomPartKind::Chest:
    case RoomPartKind::HealingPool:
        return true;
    default:
        return false;
    }
}

bool isOpenToSky(std::span<const vesk::Model> parts) {
    return std::ranges::any_of(
        parts, [](const vesk::Model& part) { return classifyRoomPart(part.name) == RoomPartKind::Sky; });
}

std::int32_t roundHalfAwayFromZero(float value) {
    return static_cast<std::int32_t>(std::lround(value));
}

glm::ivec2 cellOfPosition(const glm::vec3& position, float roomSize) {
    // Cells are centred on multiples of roomSize: at 15, x = 7.4 gives cell 0 and x = 7.5 gives
    // cell 1. World z becomes the cell's y.
    return {roundHalfAwayFromZero(position.x / roomSize), roundHalfAwayFromZero(position.z / roomSize)};
}

// After a move to a direct neighbour this list covers the whole previous neighbourhood. Going from
// (0, 0) to (1, 0) unloads (-1, 0), (0, 1) and (0, -1); a longer jump can leave rooms loaded that
// no step names.
std::vector<RoomStep> neighbourhoodSteps(glm::ivec2 cell) {
    auto at = [cell](int dx, int dy) { return glm::ivec2{cell.x + dx, cell.y + dy}; };
    using enum RoomAction;
    return {
        {cell, Load},         {at(1, 0), Load},   {at(2, 0), Unload},  {at(-1, 0), Load},
        {at(-2, 0), Unload},  {at(0, 1), Load},   {at(0, 2), Unload},  {at(0, -1), Load},
        {at(0, -2), Unload},  {at(1, 1), Unload}, {at(1, -1), Unload}, {at(-1, 1), Unload},
        {at(-1, -1), Unload},
    };
}

std::vector<RoomStep> dueRoomSteps(glm::ivec2 cell,
                                   const std::function<std::optional<bool>(glm::ivec2)>& loadedState) {
    // Every cell occurs once in the neighbourhood, so deciding all steps up front equals deciding
    // each one just before it runs.
    std::vector<RoomStep> due;
    for (const auto& step : neighbourhoodSteps(cell)) {
        std::optional<bool> loaded = loadedState(step.cell);
        // A load is due when loaded is false, an unload when it is true.
        if (loaded && *loaded == (step.action == RoomAction::Unload)) {
            due.push_back(step);
        }
    }
    return due;
}

glm::vec3 centroidOf(std::span<const glm::vec3> positions) {
    if (positions.empty()) {
        return glm::vec3{0.0f};
    }
    glm::vec3 sum{0.0f};
    for (const auto& p : positions) {
        sum += p;
    }
    return sum / static_cast<float>(positions.size());
}

glm::quat roomRotation(dungeon::Rotation rotation) {
    float radians = static_cast<float>(dungeon::degrees(rotation)) * (3.14159265f / 180.0f);
    return glm::angleAxis(radians, glm::vec3{0.0f, 1.0f, 0.0f});
}

glm::vec3 roomWorldPoint(glm::ivec2 cell, dungeon::Rotation rotation, const glm::vec3& modelPoint,
                         float roomSize) {
    glm::vec3 origin{static_cast<float>(cell.x) * roomSize, 0.0f, static_cast<float>(cell.y) * roomSize};
    // The turn comes before the shift: cell (2, 1), Deg90 and point (5, 1, 0) give (0, 1, -5) +
    // (30, 0, 15) = (30, 1, 10).
    return roomRotation(rotation) * modelPoint + origin;
}

glm::quat randomCrateOrientation(std::mt19937& random) {
    glm::vec3 axis{0.0f};
    // Each call uses four outputs in the order z, y, x, angle; another order would change the
    // crates a given seed produces.
    axis.z = unitFloat(random);
    axis.y = unitFloat(random);
    axis.x = unitFloat(random);
    float u = unitFloat(random);
    float length = glm::length(axis);
    if (length <= 0.0f) {
        // All three draws were zero: there is no axis to turn about.
        return glm::quat{1.0f, 0.0f, 0.0f, 0.0f};
    }
    return glm::angleAxis(glm::radians(u * 360.0f), axis / length);
}

} // namespace mirefell
