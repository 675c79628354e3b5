/*
 * Finds ways through the dungeon's floor plan and turns cells into world points. The route search
 * expands a cell through doorways that both rooms share, skipping closed steps, and rebuilds the
 * chain from the cell each one was reached from. It keeps no state between calls, so closed steps
 * are passed in by the caller.
 */
#include "autoplay/RoutePlanner.hpp"

#include <algorithm>
#include <map>
#include <queue>

namespace mirefell {

namespace autoplay {

bool roomsConnected(const RoomMap& rooms, GridCell from, dungeon::Side direction) {
    auto a = rooms.find(from);
    auto b = rooms.find(dungeon::stepCell(from, direction));
    if (a == rooms.end() || b == rooms.end()) {
        return false;
    }
    return dungeon::hasDoorway(a->second, direction) &&
           dungeon::hasDoorway(b->second, dungeon::oppositeDirection(direction));
}

std::vector<GridCell> planRoute(const RoomMap& rooms, GridCell from, GridCell to,
                                const std::set<CellStep>& closed) {
    if (!rooms.contains(from) || !rooms.contains(to)) {
        return {};
    }
    // Breadth first: every doorway costs the same walk of one room.
    std::map<GridCell, GridCell> cameFrom{{from, from}};
    // The start is its own predecessor, which marks it as seen.
    std::queue<GridCell> frontier;
    frontier.push(from);
    while (!frontier.empty()) {
        const GridCell cell = frontier.front();
        frontier.pop();
        if (cell == to) {
            std::vector<GridCell> route{to};
            // Predecessors lead from goal to start, hence the reversal. When both are the same
            // cell the route is that one cell.
            for (GridCell at = to; at != from;) {
                at = cameFrom.at(at);
                route.push_back(at);
            }
            std::ranges::reverse(route);
            return route;
        }
        for (const dungeon::Side direction : dungeon::kSides) {
            const GridCell next = dungeon::stepCell(cell, direction);
            // A closed step blocks one direction only: with {A, B} closed, the way from B to A
            // stays open.
            if (cameFrom.contains(next) || closed.contains({cell, next}) ||
                !roomsConnected(rooms, cell, direction)) {
                continue;
            }
            cameFrom.emplace(next, cell);
            frontier.push(next);
        }
    }
    return {};
}

glm::vec3 cellCentre(GridCell cell, float roomSize) {
    return {static_cast<float>(cell.x) * roomSize, 0.0f, static_cast<float>(cell.y) * roomSize};
}

glm::vec3 doorwayPoint(GridCell from, GridCell to, float roomSize) {
    // With rooms 10 wide, cells (1, 0) and (2, 0) have centres at x 10 and 20, so the doorway is
    // at 15.
    return (cellCentre(from, roomSize) + cellCentre(to, roomSize)) * 0.5f;
}

std::optional<GridCell> findRoom(const RoomMap& rooms, RoomKind kind) {
    for (const auto& [cell, room] : rooms) {
        if (room.kind == kind) {
            return cell;
        }
    }
    return std::nullopt;
}

} // namespace autoplay

} // namespace mirefell
