#pragma once

#include "dungeon/DungeonLayout.hpp"
#include "dungeon/RoomRules.hpp"
#include "map/MapMemory.hpp"
#include "physics/PhysicsMeshCooker.hpp"
#include "scene/Model.hpp"
#include "scene/Scene.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChestGameObject;
class ControllableGameObject;
class EnemyGameObject;
class PhysicsActor;
class PhysicsEngine;
class PhysicsTriangleMesh;
struct PhysicsMaterial;

// The game's scene: the dungeon layout, and the rooms around the player turned into objects and
// colliders. Only the room the player stands in and its four direct neighbours are loaded at a time.
// Every object is owned by the scene's object list; the lists here only point into it.
class DungeonScene : public vesk::Scene {
public:
    explicit DungeonScene(std::shared_ptr<vesk::rhi::VulkanContext> context);
    ~DungeonScene() override;

    // Shared resources of one game; called at start and after every reset, before generateLayout.
    void setup(std::shared_ptr<vesk::rhi::VulkanContext> context,
               std::shared_ptr<vesk::rhi::Pipeline> pipeline, PhysicsEngine* physics,
               ControllableGameObject* player, PhysicsMaterial* propMaterial, PhysicsMaterial* enemyMaterial,
               const vesk::Model& enemyModel, const vesk::Model& chestBaseModel,
               const vesk::Model& chestTopModel);

    // A new layout from the room folders. The seed also furnishes every room, so one seed is one dungeon.
    void generateLayout(std::uint32_t seed);

    // Parses, uploads and textures every room model of the layout and has its colliders cooked on a
    // worker thread meanwhile, so that entering a cell only places objects and never stalls on files
    // or cooking. generateLayout
    // calls it; a layout made another way calls it itself.
    void prepareRooms();
    // Waits until the worker has cooked every collider prepareRooms queued. The game never needs to:
    // placing a room waits for its own meshes. For measurements that must not count the wait.
    void finishPreparation() { mColliders.wait(); }

    // Loads the missing rooms of the cell's neighbourhood and unloads those that fell out of it. The
    // game calls it whenever the player enters a cell, so the map remembers the cell as visited.
    void loadRoomsAround(GridCell cell);
    void loadRoom(Room& room);
    void unloadRoom(Room& room);

    // Every frame after the physics step: dead enemies leave the world.
    void removeDeadEnemies();
    ChestGameObject* getChest(std::size_t index) const;

    // Before a restart: every object, list, room and both cameras go.
    void reset();

    vesk::GameObject* addPhysicsObject(const vesk::GameObjectCreateInfo& info);
    bool removeObject(vesk::GameObject* object);

    RoomMap& getRooms() { return mRooms; }
    const RoomMap& getRooms() const { return mRooms; }
    const std::vector<EnemyGameObject*>& getEnemies() const { return mEnemies; }
    const std::vector<ChestGameObject*>& getChests() const { return mChests; }
    const std::vector<vesk::GameObject*>& getRoomObjects() const { return mRoomObjects; }
    const vesk::DirectionalLight& getDirectionalLight() const { return mDirectionalLight; }
    float getRoomSize() const { return mRoomSize; }
    std::uint32_t getSeed() const { return mSeed; }
    const MapMemory& getMapMemory() const { return mMapMemory; }
    ControllableGameObject* getPlayer() const { return mPlayer; }

private:
    struct PartPlacement;
    void spawnEnemy(const vesk::GameObjectCreateInfo& info, bool boss);
    void spawnChest(vesk::GameObjectCreateInfo info, const glm::vec3& centre);
    void addRoomObject(Room& room, const vesk::GameObjectCreateInfo& info, PhysicsActor* collider);
    // A prop that never moves (plant, column): the model drawn at `position` over a cooked collider.
    void addStaticProp(Room& room, vesk::GameObjectCreateInfo info, const std::string& key,
                       const vesk::Model& model, const glm::vec3& position);
    // A static collider from a mesh cooked once per game (props repeat in every room).
    PhysicsActor* staticCollider(const std::string& key, const vesk::Geometry& geometry,
                                 const glm::vec3& position, const glm::quat& rotation, float scale);
    // Queues the geometry's collision mesh for cooking under `key`, unless the key is known.
    void queueCollider(const std::string& key, const vesk::Geometry& geometry);
    // The cooked collision mesh under `key`, cooked from the geometry if it was never queued (null on
    // failure); waits while the cooker has not reached it.
    std::shared_ptr<PhysicsTriangleMesh> cookedMesh(const std::string& key, const vesk::Geometry& geometry);
    // Room files are parsed and uploaded once; later loads reuse the immutable meshes.
    const std::vector<vesk::Model>& roomModels(const std::string& path);

    RoomMap mRooms;
    MapMemory mMapMemory;
    float mRoomSize = kRoomSize;
    std::uint32_t mSeed = 0;

    std::shared_ptr<vesk::rhi::VulkanContext> mDungeonContext;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    PhysicsEngine* mPhysics = nullptr;
    ControllableGameObject* mPlayer = nullptr;
    PhysicsMaterial* mPropMaterial = nullptr;
    PhysicsMaterial* mEnemyMaterial = nullptr;
    std::optional<vesk::Model> mEnemyModel;
    std::optional<vesk::Model> mChestModel;
    std::optional<vesk::Model> mColumnModel;
    std::optional<vesk::Model> mCrateModel;
    std::optional<vesk::Model> mPlantModel;
    std::shared_ptr<vesk::Geometry> mPlantShadowStandIn;
    vesk::DirectionalLight mDirectionalLight;

    std::vector<EnemyGameObject*> mEnemies;
    std::vector<ChestGameObject*> mChests;
    std::vector<vesk::GameObject*> mRoomObjects;

    // Collision meshes of the props and room parts, cooked on a worker while the game loads.
    PhysicsMeshCooker mColliders;
    std::map<std::string, std::vector<vesk::Model>> mRoomModelCache;
};
