#pragma once

#include "dungeon/MapMemory.hpp"
#include "dungeon/Room.hpp"
#include "map/MapSprites.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

namespace mirefell {

// Where the map's pieces land on the screen. Pure: pixels in, pixels out (x right, y down), so every
// placement can be checked without a window.

// One sprite of the map: its centre and size in pixels, turned clockwise on the screen.
struct MapSprite {
    MapSpriteKind kind;
    glm::vec2 centre;
    glm::vec2 size;
    float rotationDegrees = 0.0f;
};

// The grid cells first..last (inclusive) scaled into a window: cell (first.x, first.y) has its top-left
// corner at `origin`, and every cell is `cellSize` pixels square.
struct MapFit {
    GridCell first;
    GridCell last;
    glm::vec2 origin{0.0f};
    float cellSize = 0.0f;
};

// The margin kept free around the map, as a fraction of the window's shorter side.
inline constexpr float kMapMargin = 0.06f;
// However few cells are known, one cell is at most this fraction of the window's shorter side.
inline constexpr float kMapMaxCell = 0.2f;

// Centres the cells first..last in a window of `window` pixels with half a cell of border around them,
// as large as fits inside the margin; a window without area gets cells of size 0.
MapFit fitMap(GridCell first, GridCell last, glm::vec2 window);
glm::vec2 cellCentre(const MapFit& fit, GridCell cell);
// A world position (x, z) on the map: grid cell (x, y) is centred on world (x * roomSize, y * roomSize).
glm::vec2 worldOnMap(const MapFit& fit, const glm::vec3& position, float roomSize = dungeon::kRoomSize);

// The facing on the map, in degrees clockwise from up (-Z), of an object turned by `rotation` from
// looking along -Z: 0 looks up the map, 90 to the right (+X).
float mapFacingDegrees(const glm::quat& rotation);

// The icon the map marks a room of this kind with, once seen; none for the kinds it does not mark.
std::optional<MapSpriteKind> mapIconOf(RoomKind kind);

struct MapPlayer {
    glm::vec3 position{0.0f};
    float facingDegrees = 0.0f;
};

// Every sprite of the map in draw order: the backdrop, the doorways of visited rooms, the room tiles
// (visited rooms, the player's room highlighted, special rooms seen but not entered), the icons of the
// special rooms seen, and the player's arrow. The map spans the visited cells, the special rooms seen
// and the player's cell.
std::vector<MapSprite> layoutMap(const RoomMap& rooms, const MapMemory& memory, const MapPlayer& player,
                                 glm::vec2 window, float roomSize = dungeon::kRoomSize);

} // namespace mirefell
