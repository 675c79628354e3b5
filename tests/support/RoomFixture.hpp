#pragma once

#include "dungeon/DungeonLayout.hpp"

#include <string>
#include <string_view>

namespace test {

// A layout room for hand-made dungeons in tests: its shape, rotation (in degrees), model and cell. Special
// rooms are told apart by their model path, so the default is an ordinary room's.
inline mirefell::Room makeRoom(mirefell::RoomType type, int rotation,
                               std::string_view path = "assets/models/rooms/I_rooms/a.obj", int x = 0,
                               int y = 0) {
    mirefell::Room r;
    r.type = type;
    r.x = x;
    r.y = y;
    r.rotation = static_cast<mirefell::dungeon::Rotation>(rotation);
    r.modelPath = std::string(path);
    return r;
}

} // namespace test
