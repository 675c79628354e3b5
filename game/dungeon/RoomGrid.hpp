#pragma once

// The square grid the dungeon is laid out on: cells, the four sides of a cell and the four yaws a room
// model may be turned by. Plain values shared by the layout, the room loader and the map.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace mirefell {

// A grid cell; cell (x, y) sits at world (x * 15, 0, y * 15). Ordered by x, then y.
struct GridCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    auto operator<=>(const GridCell&) const = default;
};

namespace dungeon {

// Spacing of the grid in world units: a room model fills one cell.
inline constexpr float kRoomSize = 15.0f;

// A side of a cell, which is also the step to the neighbour behind it. Grid x runs along world X and grid
// y along world Z. The values index every per-side table, so they are fixed.
enum class Side : std::int32_t {
    PlusX = 0,
    PlusZ = 1,
    MinusX = 2,
    MinusZ = 3,
};

// In index order, for walking all four.
inline constexpr std::array<Side, 4> kSides = {Side::PlusX, Side::PlusZ, Side::MinusX, Side::MinusZ};

constexpr std::size_t sideIndex(Side side) {
    return static_cast<std::size_t>(side);
}

// The side `quarterTurns` steps on in index order (+X, +Z, -X, -Z), which is clockwise seen from above.
constexpr Side turnedSide(Side side, std::int32_t quarterTurns) {
    return kSides[(sideIndex(side) + static_cast<std::size_t>(quarterTurns % 4 + 4)) % 4];
}

constexpr Side oppositeDirection(Side side) {
    return turnedSide(side, 2);
}

constexpr GridCell stepCell(GridCell cell, Side side) {
    switch (side) {
    case Side::PlusX:
        return {cell.x + 1, cell.y};
    case Side::PlusZ:
        return {cell.x, cell.y + 1};
    case Side::MinusX:
        return {cell.x - 1, cell.y};
    case Side::MinusZ:
        break;
    }
    return {cell.x, cell.y - 1};
}

// A room model's yaw about world +Y, in whole degrees (the values are the degrees). Right-handed: a turn by
// +90 carries +X towards -Z.
enum class Rotation : std::int32_t {
    Deg0 = 0,
    Deg90 = 90,
    DegMinus90 = -90,
    Deg180 = 180,
};

constexpr std::int32_t degrees(Rotation rotation) {
    return static_cast<std::int32_t>(rotation);
}

} // namespace dungeon

} // namespace mirefell
