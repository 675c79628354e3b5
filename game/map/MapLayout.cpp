/*
 * Lays out the dungeon map as a flat list of sprites in window coordinates. layoutMap picks the
 * cells to show, bounds them with a box and has fitMap turn that box into a cell size and an
 * origin; cellCentre and worldOnMap then place everything through that one fit, so tiles, icons
 * and the player's mark agree. Grid X runs right and grid Y, the world's Z, runs down.
 */
#include "map/MapLayout.hpp"

#include "dungeon/RoomRules.hpp"
#include "dungeon/RoomShapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

// Fractions of a cell: a room tile leaves a gap around it that the doorways bridge.
constexpr float kTileSize = 0.64f;
constexpr float kDoorwayWidth = 0.22f;
// Both are smaller than the tile, so its rim shows around them.
constexpr float kIconSize = 0.5f;
constexpr float kPlayerSize = 0.55f;

// Screen direction of a grid side: +X right, +Z down, -X left, -Z up.
glm::vec2 sideDirection(dungeon::Side side) {
    switch (side) {
    case dungeon::Side::PlusX:
        return {1.0f, 0.0f};
    case dungeon::Side::PlusZ:
        return {0.0f, 1.0f};
    case dungeon::Side::MinusX:
        return {-1.0f, 0.0f};
    case dungeon::Side::MinusZ:
        break;
    }
    return {0.0f, -1.0f};
}

} // namespace

// The tightest of width, height and the largest allowed cell sets the size. For 3 by 2 cells the
// width is divided by 4 and the height by 3.
MapFit fitMap(GridCell first, GridCell last, glm::vec2 window) {
    MapFit fit{.first = first, .last = last};
    const glm::vec2 cells(static_cast<float>(last.x - first.x + 1), static_cast<float>(last.y - first.y + 1));
    const float shorter = std::min(window.x, window.y);
    // A window without area or a box whose last cell lies before its first keeps the fit's default
    // size and origin.
    if (!(shorter > 0.0f) || cells.x < 1.0f || cells.y < 1.0f) {
        return fit;
    }
    const glm::vec2 room = window - glm::vec2(2.0f * kMapMargin * shorter);
    // One extra cell in each direction is the half-cell border on both sides.
    fit.cellSize = std::min({room.x / (cells.x + 1.0f), room.y / (cells.y + 1.0f), kMapMaxCell * shorter});
    // Margins wider than the window would make the size negative.
    fit.cellSize = std::max(fit.cellSize, 0.0f);
    // The top left corner of the first cell, with the grid centred. For 3 by 2 cells of 100 in an
    // 800 by 600 window it is (250, 200), and the first cell's centre is (300, 250).
    fit.origin = window * 0.5f - cells * fit.cellSize * 0.5f;
    return fit;
}

glm::vec2 cellCentre(const MapFit& fit, GridCell cell) {
    return fit.origin +
           (glm::vec2(static_cast<float>(cell.x - fit.first.x), static_cast<float>(cell.y - fit.first.y)) +
            0.5f) *
               fit.cellSize;
}

glm::vec2 worldOnMap(const MapFit& fit, const glm::vec3& position, float roomSize) {
    const glm::vec2 grid(position.x / roomSize - static_cast<float>(fit.first.x),
                         position.z / roomSize - static_cast<float>(fit.first.y));
    // World multiples of roomSize are room centres, hence the half cell. With rooms of 20, x = 30
    // and first.x = 0, grid is 1.5 and the mark lands 2 cells from the origin, on the edge between
    // cells 1 and 2.
    return fit.origin + (grid + 0.5f) * fit.cellSize;
}

float mapFacingDegrees(const glm::quat& rotation) {
    const glm::vec3 front = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    if (std::abs(front.x) < 1e-6f && std::abs(front.z) < 1e-6f) {
        return 0.0f; // looking straight up or down: no heading to show
    }
    // Zero is -Z, up on the map, and angles grow clockwise: facing +X gives 90, facing -X gives
    // -90.
    return std::atan2(front.x, -front.z) * 180.0f / std::numbers::pi_v<float>;
}

std::optional<MapSpriteKind> mapIconOf(RoomKind kind) {
    switch (kind) {
    case RoomKind::Boss:
        return MapSpriteKind::Boss;
    case RoomKind::Treasure:
        return MapSpriteKind::Treasure;
    case RoomKind::Healing:
        return MapSpriteKind::Healing;
    case RoomKind::Plain:
    case RoomKind::Spawn:
        break;
    }
    return std::nullopt;
}

// Sprites are listed from back to front: panel, doorways, tiles, icons, player. Each visited cell
// must exist in `rooms`, since at() throws otherwise; a seen cell without a room is skipped.
std::vector<MapSprite> layoutMap(const RoomMap& rooms, const MapMemory& memory, const MapPlayer& player,
                                 glm::vec2 window, float roomSize) {
    const glm::ivec2 playerCell = cellOfPosition(player.position, roomSize);
    std::vector<GridCell> specials;
    for (const GridCell cell : memory.getSeen()) {
        const auto room = rooms.find(cell);
        if (room != rooms.end() && mapIconOf(room->second.kind)) {
            specials.push_back(cell);
        }
    }

    // Starting from the player's cell keeps the box valid when nothing has been visited, and keeps
    // the player inside it.
    GridCell first{playerCell.x, playerCell.y};
    GridCell last = first;
    const auto include = [&](GridCell cell) {
        first = {std::min(first.x, cell.x), std::min(first.y, cell.y)};
        last = {std::max(last.x, cell.x), std::max(last.y, cell.y)};
    };
    std::ranges::for_each(memory.getVisited(), include);
    std::ranges::for_each(specials, include);
    const MapFit fit = fitMap(first, last, window);
    const float s = fit.cellSize;

    std::vector<MapSprite> sprites;
    const glm::vec2 gridSize(static_cast<float>(last.x - first.x + 1),
                             static_cast<float>(last.y - first.y + 1));
    sprites.push_back({MapSpriteKind::Panel, window * 0.5f, (gridSize + 1.0f) * s});

    for (const GridCell cell : memory.getVisited()) {
        const Room& room = rooms.at(cell);
        for (const dungeon::Side side : dungeon::rotatedDoorways(room.type, room.rotation)) {
            const glm::vec2 direction = sideDirection(side);
            // From under the tile to a little past the cell's edge, so two open sides meet.
            const float length = 0.52f - kTileSize * 0.5f + 0.04f;
            // The length is 0.24 of a cell and the centre lies 0.40 out, so the bar spans 0.28 to
            // 0.52: it starts under the tile, whose edge is at 0.32, and passes the cell's edge at
            // 0.5.
            const glm::vec2 centre = cellCentre(fit, cell) + direction * (0.52f - length * 0.5f) * s;
            const glm::vec2 size = direction.x != 0.0f ? glm::vec2(length, kDoorwayWidth) * s
                                                       : glm::vec2(kDoorwayWidth, length) * s;
            sprites.push_back({MapSpriteKind::Doorway, centre, size});
        }
    }
    for (const GridCell cell : memory.getVisited()) {
        const bool here = cell.x == playerCell.x && cell.y == playerCell.y;
        sprites.push_back({here ? MapSpriteKind::CurrentRoom : MapSpriteKind::Room, cellCentre(fit, cell),
                           glm::vec2(kTileSize * s)});
    }
    for (const GridCell cell : specials) {
        // Visited special rooms already got their tile in the loop above.
        if (!memory.isVisited(cell)) {
            sprites.push_back({MapSpriteKind::SeenRoom, cellCentre(fit, cell), glm::vec2(kTileSize * s)});
        }
    }
    for (const GridCell cell : specials) {
        // Only cells with an icon entered `specials`, so the optional holds a value.
        sprites.push_back({*mapIconOf(rooms.at(cell).kind), cellCentre(fit, cell), glm::vec2(kIconSize * s)});
    }
    sprites.push_back({MapSpriteKind::Player, worldOnMap(fit, player.position, roomSize),
                       glm::vec2(kPlayerSize * s), player.facingDegrees});
    return sprites;
}

} // namespace mirefell
