#pragma once

// Where the map's sprites lie on the HUD sprite sheet, in texels. tools/assetgen draws them there and the
// map cuts them out from there: both read this table. It uses nothing but the standard library, since the
// generator builds without the game.

#include <array>
#include <cstddef>

namespace mirefell {

enum class MapSpriteKind {
    Panel,       // the translucent backdrop of the whole map
    Room,        // a visited room
    CurrentRoom, // the room the player stands in
    SeenRoom,    // a special room seen through a doorway but not entered
    Doorway,     // the passage from a visited room towards a neighbour
    Player,      // an arrow pointing up, turned to the player's facing
    Boss,
    Treasure,
    Healing,
};
inline constexpr std::size_t kMapSpriteKindCount = 9;

struct SheetRect {
    int x;
    int y;
    int width;
    int height;
};

inline constexpr int kSpriteSheetSize = 1280;

// The sprites fill the free ends of the sheet's "VICTORY" row (texel rows 768 to 1023): the title's
// pixels, shadow included, span columns 243 to 1046. The generator refuses to draw over any of them.
inline constexpr std::array<SheetRect, kMapSpriteKindCount> kMapSpriteRects = {{
    {8, 996, 24, 24},    // Panel
    {1064, 776, 64, 64}, // Room
    {1136, 776, 64, 64}, // CurrentRoom
    {1208, 776, 64, 64}, // SeenRoom
    {40, 996, 24, 24},   // Doorway
    {8, 776, 96, 96},    // Player
    {120, 776, 96, 96},  // Boss
    {8, 888, 96, 96},    // Treasure
    {120, 888, 96, 96},  // Healing
}};

constexpr const SheetRect& mapSpriteRect(MapSpriteKind kind) {
    return kMapSpriteRects[static_cast<std::size_t>(kind)];
}

} // namespace mirefell
