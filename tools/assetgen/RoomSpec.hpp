#pragma once

// What a generated room is (its file, doorways, theme and purpose) and the metrics every room shares.

#include "dungeon/RoomKind.hpp"

#include <string>
#include <vector>

// Room metrics. A room fills a 15 x 15 cell around its origin. Walls stand inset (inner face 6.0, outer 6.5
// from the centre), so two neighbours without a connection never share a wall plane; each doorway continues
// as a short stub passage to the cell edge at 7.5, where it meets the neighbour's stub with the same
// cross-section.
constexpr float kInner = 6.0f;
constexpr float kOuter = 6.5f;
constexpr float kEdge = 7.5f;
constexpr float kSlab = 0.3f;      // floor and ceiling thickness
constexpr float kDoorHalf = 1.5f;  // the doorway is 3 wide...
constexpr float kJamb = 3.0f;      // ...with upright sides 3 high under a round arch: 4.5 at the apex,
constexpr int kArchSegments = 8;   // so the boss (radius 0.45, 3.0 + 2 x 0.45 tall) passes the middle
constexpr float kStubHalf = 2.25f; // the stub block around the passage
constexpr float kStubTop = 5.0f;
constexpr float kDoorFrame = 0.35f; // moulding around the doorway on the room side
constexpr float kPilaster = 3.6f;   // lateral position of the wall pilasters and ceiling beams
constexpr float kMarkerRadius = 0.15f;

using mirefell::RoomKind;
enum class Theme { Hall, Storage, Garden, Crypt, Library, Ruin, Shrine, Courtyard };

struct RoomSpec {
    std::string path; // relative to assets/models/rooms
    std::vector<int> doorways;
    Theme theme = Theme::Hall;
    RoomKind kind = RoomKind::Plain; // the special rooms' furnishing follows their kind
    float height = 5.0f;
    bool openRoof = false;
};
