#include "timedemo/TimedemoRoute.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

// Rooms on the way back to the spawn room, this one first; the spawn room's own entry is meaningless.
std::vector<GridCell> chainToSpawn(const RoomMap& rooms, GridCell cell) {
    std::vector<GridCell> chain{cell};
    // A tree never revisits a cell; the bound only guards against a malformed map.
    while (!(cell == GridCell{0, 0}) && chain.size() <= rooms.size()) {
        const auto room = rooms.find(cell);
        if (room == rooms.end()) {
            return {};
        }
        cell = dungeon::stepCell(cell, room->second.entryDirection);
        chain.push_back(cell);
    }
    return cell == GridCell{0, 0} ? chain : std::vector<GridCell>{};
}

float headingDegrees(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, -d.z));
}

} // namespace

std::vector<GridCell> timedemoRoute(const RoomMap& rooms, std::size_t roomCount) {
    if (roomCount == 0 || !rooms.contains(GridCell{0, 0})) {
        return {};
    }
    // Cell order makes the choice the same on every run of a layout.
    std::vector<GridCell> best{GridCell{0, 0}};
    for (const auto& entry : rooms) {
        std::vector<GridCell> chain = chainToSpawn(rooms, entry.first);
        if (chain.size() > best.size() && best.size() < roomCount) {
            best = std::move(chain);
        }
    }
    std::ranges::reverse(best);
    // A deeper room than asked for: keep the way from the spawn room only as far as wanted.
    if (best.size() > roomCount) {
        best.resize(roomCount);
    }
    return best;
}

TimedemoPose timedemoPose(std::span<const glm::vec3> points, float speed, float seconds) {
    TimedemoPose pose;
    if (points.empty()) {
        return pose;
    }
    pose.position = points.front();
    float heading = 0.0f;
    float remaining = std::max(speed * seconds, 0.0f);
    if (points.size() > 1) {
        heading = headingDegrees(points[0], points[1]);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float length = glm::length(points[i + 1] - points[i]);
        heading = headingDegrees(points[i], points[i + 1]);
        if (remaining <= length || i + 2 == points.size()) {
            const float t = length > 0.0f ? std::min(remaining / length, 1.0f) : 1.0f;
            pose.position = glm::mix(points[i], points[i + 1], t);
            break;
        }
        remaining -= length;
    }
    // A slow sweep, out of step between yaw and pitch, so no two frames look the same way.
    pose.yawDegrees = heading + 35.0f * std::sin(seconds * 0.9f);
    pose.pitchDegrees = -8.0f + 6.0f * std::sin(seconds * 0.5f);
    return pose;
}

} // namespace mirefell
