#pragma once

#include "dungeon/DungeonLayout.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A room shape's short name, for test names and layout listings: "I", "L", "T", "X", "DeadEnd".
inline std::string shapeName(mirefell::RoomType shape) {
    constexpr std::array<const char*, 5> kNames = {"I", "L", "T", "X", "DeadEnd"};
    return kNames.at(static_cast<size_t>(shape));
}

inline bool contains(const std::vector<mirefell::dungeon::Side>& sides, mirefell::dungeon::Side side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

// A side's number (0 to 3) as the layout's tables index it.
inline int32_t index(mirefell::dungeon::Side side) {
    return static_cast<int32_t>(mirefell::dungeon::sideIndex(side));
}

} // namespace test
