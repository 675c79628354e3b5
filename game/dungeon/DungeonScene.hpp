#pragma once

#include "dungeon/DungeonLayout.hpp"
#include "dungeon/DungeonSetup.hpp"
#include "dungeon/MapMemory.hpp"
#include "dungeon/RoomAssetCache.hpp"
#include "dungeon/RoomSpawner.hpp"
#include "dungeon/RoomStreamer.hpp"
#include "scene/Scene.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mirefell {

class ChestGameObject;
class ControllableGameObject;
class EnemyGameObject;
class PhysicsEngine;

// The game's scene: the dungeon layout, and the rooms around the player turned into objects and
// colliders. Only the room the player stands in and its four direct neighbours are loaded at a time.
// Every object is owned by the scene's object list; the lists here only point into it. The work is
// shared out: the asset cache makes what rooms are built from, the spawner turns a room's markers into
// objects, the streamer loads and unloads rooms as the player moves.
class DungeonScene : public vesk::Scene {
public:
    explicit DungeonScene(std::shared_ptr<vesk::rhi::VulkanContext> context);
    ~DungeonScene() override;

    // Shared resources of one game; called at start and after every reset, before generateLayout.
    void setup(const DungeonSetup& setup);

    // A new layout from the room folders. The seed also furnishes every room, so one seed is one dungeon.
    void generateLayout(std::uint32_t seed);

    // Parses, uploads and textures the room models near the spawn and has their colliders cooked on a
    // worker thread meanwhile, so that entering a cell only places objects and never stalls on files
    // or cooking; the farther rooms follow during play (prepareRoomsAhead). generateLayout calls it; a
    // layout made another way calls it itself.
    void prepareRooms();
    // Prepares every room still waiting and waits until the worker has cooked every collider. The game
    // never needs to: placing a room waits for its own meshes. For measurements that must not count
    // the wait.
    void finishPreparation() { mAssets.finishPreparation(); }
    // Every frame: readies the next room the player may soon need (see RoomAssetCache::prepareAhead).
    void prepareRoomsAhead(GridCell cell) {
        if (mAssets.isLoaded()) {
            mAssets.prepareAhead(cell);
        }
    }

    // Loads the missing rooms of the cell's neighbourhood and unloads those that fell out of it. The
    // game calls it whenever the player enters a cell, so the map remembers the cell as visited.
    void loadRoomsAround(GridCell cell);
    void loadRoom(Room& room) { mStreamer.load(room); }
    void unloadRoom(Room& room) { mStreamer.unload(room); }

    // Every frame after the physics step: dead enemies leave the world.
    void removeDeadEnemies() { mSpawner.removeDeadEnemies(); }
    ChestGameObject* getChest(std::size_t index) const;

    // Before a restart: every object, list, room and both cameras go.
    void reset();

    vesk::GameObject* addPhysicsObject(const vesk::GameObjectCreateInfo& info);
    bool removeObject(vesk::GameObject* object);

    RoomMap& getRooms() { return mRooms; }
    const RoomMap& getRooms() const { return mRooms; }
    const std::vector<EnemyGameObject*>& getEnemies() const { return mSpawner.getEnemies(); }
    const std::vector<ChestGameObject*>& getChests() const { return mSpawner.getChests(); }
    const std::vector<vesk::GameObject*>& getRoomObjects() const { return mStreamer.getRoomObjects(); }
    const vesk::DirectionalLight& getDirectionalLight() const { return mDirectionalLight; }
    float getRoomSize() const { return mRoomSize; }
    std::uint32_t getSeed() const { return mSeed; }
    const MapMemory& getMapMemory() const { return mMapMemory; }
    ControllableGameObject* getPlayer() const { return mPlayer; }

private:
    // The sky shines in only while the player stands in a room whose model is open to the sky.
    void lightRoom(GridCell cell);

    RoomMap mRooms;
    MapMemory mMapMemory;
    float mRoomSize = dungeon::kRoomSize;
    std::uint32_t mSeed = 0;
    PhysicsEngine* mPhysics = nullptr;
    ControllableGameObject* mPlayer = nullptr;
    vesk::DirectionalLight mDirectionalLight;

    RoomAssetCache mAssets;
    RoomSpawner mSpawner;
    RoomStreamer mStreamer;
};

} // namespace mirefell
