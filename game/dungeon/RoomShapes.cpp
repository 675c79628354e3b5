/*
 * Answers which shapes, yaws and exits fit a cell, what the dead ends become, and which rooms a
 * walk can reach. For a cell being shaped, allowedShapes narrows the shapes, candidateRotations
 * the yaws of one shape, and exitDirections names the sides that open new cells. The entry side is
 * the cell's own side facing its parent, not the direction of travel. The constant tables must
 * agree with doorwaysAtRotationZero and rotateSide, so a change to a shape's doorways or to the
 * sense of rotation has to be carried into each of them.
 */
#include "dungeon/RoomShapes.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <queue>

namespace mirefell {

namespace dungeon {

namespace {

using enum Rotation;
using enum Side;

bool isFree(const FreeNeighbours& free, Side side) {
    return free[sideIndex(side)];
}

// An L joins the entry to one side next to it, so at most two yaws fit and none do when both of
// those sides are claimed. Entered from +X with +Z and -Z free, the result is Deg0 (doorways +X,
// +Z), then Deg90 (-Z, +X).
std::vector<Rotation> lRotations(const FreeNeighbours& free, Side entry) {
    // Per entry side: the rotation that opens the side a quarter on from the entry, then the one that
    // opens the side three quarters on.
    static constexpr std::array<std::array<Rotation, 2>, 4> table = {
        {{Deg0, Deg90}, {DegMinus90, Deg0}, {Deg180, DegMinus90}, {Deg90, Deg180}}};
    std::vector<Rotation> rotations;
    if (isFree(free, turnedSide(entry, 1))) {
        rotations.push_back(table[sideIndex(entry)][0]);
    }
    if (isFree(free, turnedSide(entry, 3))) {
        rotations.push_back(table[sideIndex(entry)][1]);
    }
    return rotations;
}

// A T needs two free sides besides the entry. With three free, every yaw fits except the one that
// would close the entry; with two, a single yaw fits; with fewer, none.
std::vector<Rotation> tRotations(const FreeNeighbours& free, Side entry) {
    int freeOthers = 0;
    std::optional<Side> claimedSide;
    for (const Side side : kSides) {
        if (side == entry) {
            continue;
        }
        if (isFree(free, side)) {
            ++freeOthers;
        } else {
            claimedSide = side;
        }
    }
    if (freeOthers == 3) {
        static constexpr std::array<std::array<Rotation, 3>, 4> table = {{{Deg0, Deg90, Deg180},
                                                                          {Deg0, Deg90, DegMinus90},
                                                                          {Deg0, DegMinus90, Deg180},
                                                                          {Deg90, DegMinus90, Deg180}}};
        const auto& row = table[sideIndex(entry)];
        return {row.begin(), row.end()};
    }
    // Two free sides out of three leave exactly one claimed, so claimedSide is unambiguous here.
    // If +Z is claimed, Deg180 carries the closed -Z onto it.
    if (freeOthers == 2 && claimedSide) {
        // The one rotation whose closed side (-Z at rotation 0) lands on the claimed side.
        static constexpr std::array<Rotation, 4> closedOn = {DegMinus90, Deg180, Deg90, Deg0};
        return {closedOn[sideIndex(*claimedSide)]};
    }
    return {};
}

// Gives the L's other doorway, or nothing when the rotation puts no doorway on the entry side.
std::vector<Side> lExits(Rotation rotation, Side entry) {
    struct Entry {
        Rotation rotation;
        Side exit;
    };
    static constexpr std::array<std::array<Entry, 2>, 4> table = {{
        {{{Deg0, PlusZ}, {Deg90, MinusZ}}},
        {{{Deg0, PlusX}, {DegMinus90, MinusX}}},
        {{{DegMinus90, PlusZ}, {Deg180, MinusZ}}},
        {{{Deg180, MinusX}, {Deg90, PlusX}}},
    }};
    // The range expression still sees the parameter `entry`; the loop variable of the same name
    // exists only inside the body.
    for (const auto& entry : table[sideIndex(entry)]) {
        if (entry.rotation == rotation) {
            return {entry.exit};
        }
    }
    return {};
}

std::vector<Side> tExits(Rotation rotation, Side entry) {
    struct Entry {
        Rotation rotation;
        std::array<Side, 2> exits;
    };
    // The order within a pair is the order in which the new cells are queued, and it follows no
    // single rule: Deg90 entered from +X gives -Z before +Z. Sorting the pairs would change the
    // layouts.
    static constexpr std::array<std::array<Entry, 3>, 4> table = {{
        {{{Deg0, {PlusZ, MinusX}}, {Deg90, {MinusZ, PlusZ}}, {Deg180, {MinusZ, MinusX}}}},
        {{{Deg0, {PlusX, MinusX}}, {Deg90, {PlusX, MinusZ}}, {DegMinus90, {MinusX, MinusZ}}}},
        {{{Deg0, {PlusX, PlusZ}}, {DegMinus90, {PlusZ, MinusZ}}, {Deg180, {MinusZ, PlusX}}}},
        {{{Deg180, {MinusX, PlusX}}, {Deg90, {PlusX, PlusZ}}, {DegMinus90, {PlusZ, MinusX}}}},
    }};
    for (const auto& entry : table[sideIndex(entry)]) {
        if (entry.rotation == rotation) {
            return {entry.exits.begin(), entry.exits.end()};
        }
    }
    return {};
}

} // namespace

// These sets are the base for the rotation and exit tables above: a T's closed side, for instance,
// is -Z because it is absent here.
std::vector<Side> doorwaysAtRotationZero(RoomType type) {
    switch (type) {
    case RoomType::I:
        return {PlusX, MinusX};
    case RoomType::L:
        return {PlusX, PlusZ};
    case RoomType::T:
        return {PlusX, PlusZ, MinusX};
    case RoomType::X:
        return {PlusX, PlusZ, MinusX, MinusZ};
    case RoomType::DeadEnd:
        return {PlusX};
    case RoomType::Pending:
        break;
    }
    return {};
}

Side rotateSide(Side side, Rotation rotation) {
    // A right-handed turn about +Y by +90 degrees carries +X towards -Z: a quarter back in side order.
    switch (rotation) {
    case Deg90:
        return turnedSide(side, 3);
    case DegMinus90:
        return turnedSide(side, 1);
    case Deg180:
        return turnedSide(side, 2);
    case Deg0:
        break;
    }
    return side;
}

// Turns each doorway in place, keeping the list order: an L at Deg90 goes from {+X, +Z} to {-Z,
// +X}.
std::vector<Side> rotatedDoorways(RoomType type, Rotation rotation) {
    auto sides = doorwaysAtRotationZero(type);
    for (auto& side : sides) {
        side = rotateSide(side, rotation);
    }
    return sides;
}

ShapeFlags allowedShapes(const FreeNeighbours& free, Side entryDirection) {
    const auto count = std::ranges::count(free, true);
    const bool oppositeFree = isFree(free, oppositeDirection(entryDirection));
    switch (count) {
    case 0:
        return {false, false, false, false};
    case 1:
        return oppositeFree ? ShapeFlags{true, false, false, false} : ShapeFlags{false, true, false, false};
    case 2:
        return oppositeFree ? ShapeFlags{true, true, true, false} : ShapeFlags{false, true, true, false};
    case 3:
        return {true, true, true, true};
    // Four free sides mean that the entry itself is unclaimed; the answer is then the same as for
    // three.
    default:
        spdlog::debug("Room has 4 free neighbors, this should not be possible.");
        return {true, true, true, true};
    }
}

std::vector<Rotation> candidateRotations(RoomType type, const FreeNeighbours& free, Side entryDirection) {
    switch (type) {
    case RoomType::I:
        if (entryDirection == PlusX || entryDirection == MinusX) {
            return {Deg0, Deg180};
        }
        return {Deg90, DegMinus90};
    case RoomType::X:
        return {Deg0, Deg90, DegMinus90, Deg180};
    case RoomType::L:
        return lRotations(free, entryDirection);
    case RoomType::T:
        return tRotations(free, entryDirection);
    default:
        return {};
    }
}

std::vector<Side> exitDirections(RoomType type, Rotation rotation, Side entryDirection) {
    switch (type) {
    case RoomType::I:
        return {oppositeDirection(entryDirection)};
    case RoomType::X: {
        std::vector<Side> exits;
        std::ranges::copy_if(kSides, std::back_inserter(exits),
                             [&](Side side) { return side != entryDirection; });
        return exits;
    }
    case RoomType::L:
        return lExits(rotation, entryDirection);
    case RoomType::T:
        return tExits(rotation, entryDirection);
    default:
        return {};
    }
}

// Each entry is the yaw that carries +X onto the entry side: for +Z that is DegMinus90.
Rotation deadEndRotation(Side entryDirection) {
    static constexpr std::array<Rotation, 4> rotations = {Deg0, DegMinus90, Deg180, Deg90};
    return rotations[sideIndex(entryDirection)];
}

// Counts down the dead ends left, so the last one is the boss whatever the total. With ten,
// healing falls to index 4 (six left), treasure to index 7 (three left) and the boss to index 9.
// Healing needs at least four dead ends and treasure at least seven; zero gives an empty list.
std::vector<RoomKind> assignDeadEnds(std::size_t deadEndCount) {
    std::vector<RoomKind> kinds;
    kinds.reserve(deadEndCount);
    bool treasurePlaced = false;
    bool healingPlaced = false;
    // The thresholds are single-precision products on purpose: D = 6 gives 1.8, so J = 1 (the boss) is the
    // only candidate for the treasure room and no treasure room appears.
    const float total = static_cast<float>(deadEndCount);
    for (std::size_t processed = 0; processed < deadEndCount; ++processed) {
        const std::size_t remaining = deadEndCount - processed;
        const float j = static_cast<float>(remaining);
        // The boss test comes first because a remaining count of 1 can also satisfy the thresholds
        // below.
        if (remaining == 1) {
            kinds.push_back(RoomKind::Boss);
        } else if (!treasurePlaced && j <= total * 0.3f) {
            kinds.push_back(RoomKind::Treasure);
            treasurePlaced = true;
        } else if (!healingPlaced && j <= total * 0.6f) {
            kinds.push_back(RoomKind::Healing);
            healingPlaced = true;
        } else {
            kinds.push_back(RoomKind::Plain);
        }
    }
    return kinds;
}

bool hasDoorway(const Room& room, Side side) {
    if (room.type == RoomType::Pending) {
        return false;
    }
    const auto doorways = rotatedDoorways(room.type, room.rotation);
    return std::ranges::find(doorways, side) != doorways.end();
}

// Breadth-first search over doorways. A step needs a doorway in the cell being left, while the
// neighbour's matching doorway is not checked.
std::set<GridCell> reachableCells(const RoomMap& rooms, GridCell start) {
    std::set<GridCell> reached;
    if (!rooms.contains(start)) {
        return reached;
    }
    reached.insert(start);
    std::queue<GridCell> frontier;
    frontier.push(start);
    while (!frontier.empty()) {
        // Copied, because pop would leave a reference to the front element dangling.
        const GridCell cell = frontier.front();
        frontier.pop();
        for (const Side side : kSides) {
            const GridCell next = stepCell(cell, side);
            // The insert comes last so that a cell is marked only when it can be entered. It fails
            // for a cell already reached, which queues each cell once and ends the search on
            // loops.
            if (hasDoorway(rooms.at(cell), side) && rooms.contains(next) && reached.insert(next).second) {
                frontier.push(next);
            }
        }
    }
    return reached;
}

} // namespace dungeon

} // namespace mirefell
