#pragma once

#include "dungeon/Room.hpp"

#include <vector>

namespace vesk {
class GameObject;
class Scene;
} // namespace vesk

namespace mirefell {

class RoomSpawner;

// Keeps the room the player stands in and its four direct neighbours loaded: a room coming into reach is
// placed by the spawner, a room falling out of reach loses its objects and colliders. Remembers every
// object bound to a loaded room.
class RoomStreamer {
public:
    RoomStreamer(vesk::Scene& scene, RoomSpawner& spawner);

    // Loads the missing rooms of the cell's neighbourhood and unloads those that fell out of it.
    void loadAround(RoomMap& rooms, GridCell cell);
    void load(Room& room);
    void unload(Room& room);
    // Forgets the room-bound objects (the scene destroys them).
    void clear() { mRoomObjects.clear(); }

    const std::vector<vesk::GameObject*>& getRoomObjects() const { return mRoomObjects; }

private:
    vesk::Scene& mScene;
    RoomSpawner& mSpawner;
    std::vector<vesk::GameObject*> mRoomObjects;
};

} // namespace mirefell
