#pragma once

#include "dungeon/Room.hpp"
#include "dungeon/RoomRules.hpp"
#include "flow/GameEvents.hpp"
#include "physics/PhysicsEngine.hpp"

#include "scene/GameObject.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vesk {
class Geometry;
class Scene;
struct Model;
namespace rhi {
class Pipeline;
}
} // namespace vesk

namespace mirefell {

class ChestGameObject;
class ControllableGameObject;
class EnemyGameObject;
struct EnemyKind;
class RoomAssetCache;
struct DungeonSetup;

// Turns the named parts of a room model into objects and colliders, one function per marker kind: the
// level designer's vocabulary (EnemySpawner, Chest, Crate, ...) read into the scene. Keeps the enemies and
// chests it made, which outlive their room's visits.
class RoomSpawner {
public:
    RoomSpawner(vesk::Scene& scene, RoomAssetCache& assets);

    // The pipeline, physics world, player and physics materials of one game.
    void setup(const DungeonSetup& setup);
    // Each room's crates are turned by draws from the dungeon seed and the room's cell.
    void setDungeonSeed(std::uint32_t seed) { mSeed = seed; }

    // Places every part of the room's model. Spawners, chests and healing pools only when the room was
    // never populated: what they make lives on when the room is unloaded. Room-bound objects (each with
    // its collider) are appended to the room's `objects`.
    void populate(Room& room);

    // Enemies dead and sunk out of sight leave the scene; the others keep their order.
    void removeDeadEnemies();
    // Forgets every enemy and chest (the scene destroys the objects) and drops the chests' colliders.
    void clear();

    const std::vector<EnemyGameObject*>& getEnemies() const { return mEnemies; }
    const std::vector<ChestGameObject*>& getChests() const { return mChests; }

private:
    // Where a room stands: its cell's origin and its yaw.
    struct RoomFrame {
        glm::ivec2 cell;
        dungeon::Rotation rotation;
        glm::vec3 origin;
        glm::quat turn;
        // The world point of a point of the room model.
        glm::vec3 worldPoint(const glm::vec3& modelPoint) const;
    };
    static RoomFrame frameOf(const Room& room);

    vesk::GameObjectCreateInfo objectInfo(const vesk::Model& part) const;
    void spawnPart(Room& room, const RoomFrame& frame, const vesk::Model& part, RoomPartKind kind,
                   std::mt19937& random);
    void spawnEnemy(const RoomFrame& frame, const vesk::Model& part, const EnemyKind& kind);
    void spawnChest(const RoomFrame& frame, const vesk::Model& part);
    void spawnCrate(Room& room, const RoomFrame& frame, const vesk::Model& part, std::mt19937& random);
    void spawnPlant(Room& room, const RoomFrame& frame, const vesk::Model& part);
    void spawnColumn(Room& room, const RoomFrame& frame, const vesk::Model& part);
    void spawnGarden(Room& room, const RoomFrame& frame, const vesk::Model& part);
    void spawnHealingPool(const RoomFrame& frame, const vesk::Model& part);
    // Any other part: the room's own mesh, drawn and collided with where the room stands.
    void spawnRoomMesh(Room& room, const RoomFrame& frame, const vesk::Model& part);

    void addRoomObject(Room& room, const vesk::GameObjectCreateInfo& info, ActorHandle collider);
    // A prop that never moves (plant, column): the model drawn at `position` over a cooked collider.
    void addStaticProp(Room& room, vesk::GameObjectCreateInfo info, const std::string& key,
                       const vesk::Model& model, const glm::vec3& position);
    // A static collider from a mesh cooked once per game (props repeat in every room).
    ActorHandle staticCollider(const std::string& key, const vesk::Geometry& geometry,
                               const glm::vec3& position, const glm::quat& rotation, float scale);

    vesk::Scene& mScene;
    RoomAssetCache& mAssets;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    PhysicsEngine* mPhysics = nullptr;
    ControllableGameObject* mPlayer = nullptr;
    GameEvents* mEvents = nullptr;             // never owned
    GameEvents mUnheard;                       // the events of a dungeon set up without a list
    std::shared_ptr<vesk::Geometry> mChestLid; // one lid mesh for every chest
    PhysicsMaterial* mPropMaterial = nullptr;
    PhysicsMaterial* mEnemyMaterial = nullptr;
    std::uint32_t mSeed = 0;

    std::vector<EnemyGameObject*> mEnemies;
    std::vector<ChestGameObject*> mChests;
    // A chest's collider stays while the game lasts, as its chest does, whatever room is loaded.
    std::vector<ActorHandle> mChestColliders;
};

} // namespace mirefell
