#include "dungeon/DungeonLayout.hpp"

#include "app/AssetPath.hpp"

#include <spdlog/spdlog.h>

#include <deque>
#include <filesystem>
#include <set>
#include <system_error>

namespace dungeon {

namespace {

// Uniform integer in [low, high], both ends inclusive. A one-element range still consumes generator output,
// which keeps the sequence of draws independent of how many models a folder holds.
int32_t drawInRange(std::mt19937& random, int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

size_t drawIndex(std::mt19937& random, size_t count) {
    return static_cast<size_t>(drawInRange(random, 0, static_cast<int32_t>(count) - 1));
}

constexpr size_t shapeIndex(RoomType type) {
    return static_cast<size_t>(type);
}

constexpr std::array<RoomType, 4> kShapes = {RoomType::I, RoomType::L, RoomType::T, RoomType::X};

constexpr std::string_view shapeName(RoomType type) {
    switch (type) {
    case RoomType::I:
        return "I";
    case RoomType::L:
        return "L";
    case RoomType::T:
        return "T";
    case RoomType::X:
        return "X";
    default:
        return "dead-end";
    }
}

// Draws a model of one catalogue folder that this dungeon has not used yet and marks it used. When the folder
// runs dry a model is reused rather than leaving the room without one.
std::string drawUnusedModel(std::map<std::string, bool>& models, RoomType shape, std::mt19937& random) {
    std::vector<std::map<std::string, bool>::iterator> unused;
    for (auto it = models.begin(); it != models.end(); ++it) {
        if (!it->second) {
            unused.push_back(it);
        }
    }
    if (unused.empty()) {
        spdlog::warn("Every {} room model is already in use; reusing one", shapeName(shape));
        auto it = std::next(models.begin(), static_cast<std::ptrdiff_t>(drawIndex(random, models.size())));
        return it->first;
    }
    auto chosen = unused[drawIndex(random, unused.size())];
    chosen->second = true;
    return chosen->first;
}

std::string drawAnyModel(const std::map<std::string, bool>& models, std::mt19937& random) {
    return std::next(models.begin(), static_cast<std::ptrdiff_t>(drawIndex(random, models.size())))->first;
}

FreeNeighbours freeNeighbours(const std::set<GridCell>& claimed, GridCell cell) {
    FreeNeighbours free{};
    for (int32_t d = 0; d < kDirectionCount; ++d) {
        free[static_cast<size_t>(d)] = !claimed.contains(stepCell(cell, d));
    }
    return free;
}

} // namespace

int32_t oppositeDirection(int32_t direction) {
    return (direction + 2) % 4;
}

GridCell stepCell(GridCell cell, int32_t direction) {
    switch (direction) {
    case 0:
        return {cell.x + 1, cell.y};
    case 1:
        return {cell.x, cell.y + 1};
    case 2:
        return {cell.x - 1, cell.y};
    default:
        return {cell.x, cell.y - 1};
    }
}

std::vector<int32_t> doorwaysAtRotationZero(RoomType type) {
    switch (type) {
    case RoomType::I:
        return {0, 2};
    case RoomType::L:
        return {0, 1};
    case RoomType::T:
        return {0, 1, 2};
    case RoomType::X:
        return {0, 1, 2, 3};
    case RoomType::DeadEnd:
        return {0};
    case RoomType::Pending:
        break;
    }
    return {};
}

int32_t rotateSide(int32_t side, int32_t rotation) {
    // A right-handed turn about +Y by +90 degrees carries +X towards -Z, i.e. side d to side d - 1.
    switch (rotation) {
    case 90:
        return (side + 3) % 4;
    case -90:
        return (side + 1) % 4;
    case 180:
        return (side + 2) % 4;
    default:
        return side;
    }
}

std::vector<int32_t> rotatedDoorways(RoomType type, int32_t rotation) {
    auto sides = doorwaysAtRotationZero(type);
    for (auto& side : sides) {
        side = rotateSide(side, rotation);
    }
    return sides;
}

ShapeFlags allowedShapes(const FreeNeighbours& free, int32_t entryDirection) {
    int32_t count = 0;
    for (bool f : free) {
        count += f ? 1 : 0;
    }
    const bool oppositeFree = free[static_cast<size_t>(oppositeDirection(entryDirection))];
    switch (count) {
    case 0:
        return {false, false, false, false};
    case 1:
        return oppositeFree ? ShapeFlags{true, false, false, false} : ShapeFlags{false, true, false, false};
    case 2:
        return oppositeFree ? ShapeFlags{true, true, true, false} : ShapeFlags{false, true, true, false};
    case 3:
        return {true, true, true, true};
    default:
        spdlog::debug("Room has 4 free neighbors, this should not be possible.");
        return {true, true, true, true};
    }
}

std::vector<int32_t> candidateRotations(RoomType type, const FreeNeighbours& free, int32_t entryDirection) {
    const auto e = entryDirection;
    auto isFree = [&](int32_t side) { return free[static_cast<size_t>(side % 4)]; };
    switch (type) {
    case RoomType::I:
        return (e == 0 || e == 2) ? std::vector<int32_t>{0, 180} : std::vector<int32_t>{90, -90};
    case RoomType::X:
        return {0, 90, -90, 180};
    case RoomType::L: {
        // Per entry direction: the rotation that opens side e+1, then the one that opens side e+3.
        static constexpr std::array<std::array<int32_t, 2>, 4> table = {
            {{0, 90}, {-90, 0}, {180, -90}, {90, 180}}};
        std::vector<int32_t> rotations;
        if (isFree(e + 1)) {
            rotations.push_back(table[static_cast<size_t>(e)][0]);
        }
        if (isFree(e + 3)) {
            rotations.push_back(table[static_cast<size_t>(e)][1]);
        }
        return rotations;
    }
    case RoomType::T: {
        int32_t freeOthers = 0;
        int32_t claimedSide = -1;
        for (int32_t side = 0; side < kDirectionCount; ++side) {
            if (side == e) {
                continue;
            }
            if (isFree(side)) {
                ++freeOthers;
            } else {
                claimedSide = side;
            }
        }
        if (freeOthers == 3) {
            static constexpr std::array<std::array<int32_t, 3>, 4> table = {
                {{0, 90, 180}, {0, 90, -90}, {0, -90, 180}, {90, -90, 180}}};
            const auto& row = table[static_cast<size_t>(e)];
            return {row.begin(), row.end()};
        }
        if (freeOthers == 2) {
            // The one rotation whose closed side (side 3 at rotation 0) lands on the claimed side.
            static constexpr std::array<int32_t, 4> closedOn = {-90, 180, 90, 0};
            return {closedOn[static_cast<size_t>(claimedSide)]};
        }
        return {};
    }
    default:
        return {};
    }
}

std::vector<int32_t> exitDirections(RoomType type, int32_t rotation, int32_t entryDirection) {
    const auto e = entryDirection;
    switch (type) {
    case RoomType::I:
        return {oppositeDirection(e)};
    case RoomType::X: {
        std::vector<int32_t> exits;
        for (int32_t d = 0; d < kDirectionCount; ++d) {
            if (d != e) {
                exits.push_back(d);
            }
        }
        return exits;
    }
    case RoomType::L: {
        struct Entry {
            int32_t rotation;
            int32_t exit;
        };
        static constexpr std::array<std::array<Entry, 2>, 4> table = {{
            {{{0, 1}, {90, 3}}},
            {{{0, 0}, {-90, 2}}},
            {{{-90, 1}, {180, 3}}},
            {{{180, 2}, {90, 0}}},
        }};
        for (const auto& entry : table[static_cast<size_t>(e)]) {
            if (entry.rotation == rotation) {
                return {entry.exit};
            }
        }
        return {};
    }
    case RoomType::T: {
        struct Entry {
            int32_t rotation;
            std::array<int32_t, 2> exits;
        };
        static constexpr std::array<std::array<Entry, 3>, 4> table = {{
            {{{0, {1, 2}}, {90, {3, 1}}, {180, {3, 2}}}},
            {{{0, {0, 2}}, {90, {0, 3}}, {-90, {2, 3}}}},
            {{{0, {0, 1}}, {-90, {1, 3}}, {180, {3, 0}}}},
            {{{180, {2, 0}}, {90, {0, 1}}, {-90, {1, 2}}}},
        }};
        for (const auto& entry : table[static_cast<size_t>(e)]) {
            if (entry.rotation == rotation) {
                return {entry.exits.begin(), entry.exits.end()};
            }
        }
        return {};
    }
    default:
        return {};
    }
}

int32_t deadEndRotation(int32_t entryDirection) {
    static constexpr std::array<int32_t, 4> rotations = {0, -90, 180, 90};
    return rotations[static_cast<size_t>(entryDirection)];
}

std::vector<DeadEndKind> assignDeadEnds(size_t deadEndCount) {
    std::vector<DeadEndKind> kinds;
    kinds.reserve(deadEndCount);
    bool treasurePlaced = false;
    bool healingPlaced = false;
    // The thresholds are single-precision products on purpose: D = 6 gives 1.8, so J = 1 (the boss) is the
    // only candidate for the treasure room and no treasure room appears.
    const float total = static_cast<float>(deadEndCount);
    for (size_t processed = 0; processed < deadEndCount; ++processed) {
        const size_t remaining = deadEndCount - processed;
        const float j = static_cast<float>(remaining);
        if (remaining == 1) {
            kinds.push_back(DeadEndKind::Boss);
        } else if (!treasurePlaced && j <= total * 0.3f) {
            kinds.push_back(DeadEndKind::Treasure);
            treasurePlaced = true;
        } else if (!healingPlaced && j <= total * 0.6f) {
            kinds.push_back(DeadEndKind::Healing);
            healingPlaced = true;
        } else {
            kinds.push_back(DeadEndKind::Plain);
        }
    }
    return kinds;
}

std::expected<RoomCatalogue, std::string> listRoomCatalogue(std::string_view root) {
    namespace fs = std::filesystem;
    RoomCatalogue catalogue;
    for (size_t index = 0; index < kCatalogueFolders.size(); ++index) {
        const fs::path folder = fs::path(root) / kCatalogueFolders[index];
        std::error_code error;
        fs::directory_iterator it(vesk::assetPath(folder), error);
        if (error) {
            return std::unexpected(
                fmt::format("Cannot list room folder {}: {}", folder.string(), error.message()));
        }
        for (const auto& entry : it) {
            std::error_code kindError;
            if (!entry.is_regular_file(kindError) || entry.path().extension() != ".obj") {
                continue;
            }
            // Kept as a name under the root, like every other asset name the game loads.
            catalogue.folders[index].emplace((folder / entry.path().filename()).string(), false);
        }
        if (catalogue.folders[index].empty()) {
            return std::unexpected(fmt::format("Room folder {} holds no .obj room model", folder.string()));
        }
    }
    return catalogue;
}

void generateDungeonLayout(RoomMap& rooms, RoomCatalogue catalogue, std::mt19937& random) {
    std::array<int32_t, 4> remaining = {
        drawInRange(random, 5, 7),
        drawInRange(random, 5, 7),
        drawInRange(random, 3, 6),
        drawInRange(random, 3, 6),
    };
    spdlog::debug("Number of rooms should be:");
    spdlog::debug("I Rooms: {}", remaining[0]);
    spdlog::debug("L Rooms: {}", remaining[1]);
    spdlog::debug("T Rooms: {}", remaining[2]);
    spdlog::debug("X Rooms: {}", remaining[3]);
    int32_t total = remaining[0] + remaining[1] + remaining[2] + remaining[3];

    std::set<GridCell> claimed;
    std::deque<Room> queue;
    std::vector<Room> deadEnds;

    Room spawn;
    spawn.type = RoomType::DeadEnd;
    spawn.modelPath = std::string(kSpawnRoomPath);
    rooms[{0, 0}] = spawn;
    claimed.insert({0, 0});

    Room first;
    first.x = 1;
    first.entryDirection = 2;
    queue.push_back(first);
    claimed.insert({1, 0});

    if (total > 0) {
        while (!queue.empty()) {
            Room& room = queue.front();
            const GridCell cell{room.x, room.y};
            const auto free = freeNeighbours(claimed, cell);
            const auto allowed = allowedShapes(free, room.entryDirection);

            std::array<int32_t, 4> weights{};
            int32_t weightSum = 0;
            for (size_t s = 0; s < 4; ++s) {
                weights[s] = allowed[s] ? remaining[s] : 0;
                weightSum += weights[s];
            }

            if (weightSum == 0) {
                deadEnds.push_back(room);
            } else {
                const int32_t k = drawInRange(random, 1, weightSum);
                size_t shape = 0;
                for (int32_t running = 0; shape < 4; ++shape) {
                    running += weights[shape];
                    if (running >= k) {
                        break;
                    }
                }
                const RoomType type = kShapes[shape];
                --remaining[shape];
                --total;

                room.modelPath = drawUnusedModel(catalogue.folders[shapeIndex(type)], type, random);
                const auto rotations = candidateRotations(type, free, room.entryDirection);
                room.rotation = rotations[drawIndex(random, rotations.size())];
                for (int32_t exit : exitDirections(type, room.rotation, room.entryDirection)) {
                    const GridCell next = stepCell(cell, exit);
                    claimed.insert(next);
                    Room pending;
                    pending.x = next.x;
                    pending.y = next.y;
                    pending.entryDirection = oppositeDirection(exit);
                    queue.push_back(pending);
                }
                room.type = type;
            }
            // A dead-ended room is written while still Pending; the dead-end pass overwrites it.
            rooms[cell] = room;
            queue.pop_front();
            if (total < 1) {
                break;
            }
        }
    }

    // Rooms still waiting when the counts ran out close the dungeon off as dead ends.
    for (auto& room : queue) {
        deadEnds.push_back(std::move(room));
    }
    queue.clear();

    const auto kinds = assignDeadEnds(deadEnds.size());
    for (size_t i = 0; i < deadEnds.size(); ++i) {
        Room& room = deadEnds[i];
        switch (kinds[i]) {
        case DeadEndKind::Boss:
            room.modelPath = std::string(kBossRoomPath);
            break;
        case DeadEndKind::Treasure:
            room.modelPath = std::string(kTreasureRoomPath);
            spdlog::debug("Treasure Room Coordinates: ({}, {})", room.x, room.y);
            break;
        case DeadEndKind::Healing:
            room.modelPath = std::string(kHealingRoomPath);
            break;
        case DeadEndKind::Plain:
            room.modelPath = drawAnyModel(catalogue.folders[kDeadEndCatalogue], random);
            break;
        }
        room.type = RoomType::DeadEnd;
        room.rotation = deadEndRotation(room.entryDirection);
        rooms[{room.x, room.y}] = room;
    }

    spdlog::debug("Rooms:");
    for (const auto& [cell, room] : rooms) {
        spdlog::debug("Coordinates: ({}, {})", cell.x, cell.y);
        spdlog::debug("\t Type: {}", static_cast<int32_t>(room.type));
        spdlog::debug("\t Path: {}", room.modelPath);
    }
}

std::expected<void, std::string> generateDungeonLayout(RoomMap& rooms, std::mt19937& random,
                                                       std::string_view root) {
    auto catalogue = listRoomCatalogue(root);
    if (!catalogue) {
        return std::unexpected(catalogue.error());
    }
    generateDungeonLayout(rooms, std::move(*catalogue), random);
    return {};
}

} // namespace dungeon
