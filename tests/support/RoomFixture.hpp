#pragma once

#include "dungeon/DungeonLayout.hpp"

#include <string>
#include <string_view>

namespace test {

// A layout room for hand-made dungeons in tests: its shape, rotation (in degrees), model and cell; a plain
// room, by default of an ordinary room's model.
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

// A special room of the given kind, with that kind's model, as the layout makes it.
inline mirefell::Room makeRoom(mirefell::RoomType type, int rotation, mirefell::RoomKind kind, int x = 0,
                               int y = 0) {
    mirefell::Room r = makeRoom(type, rotation, mirefell::dungeon::specialRoomPath(kind), x, y);
    r.kind = kind;
    return r;
}

} // namespace test
