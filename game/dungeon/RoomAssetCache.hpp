#pragma once

#include "actors/EnemyBody.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomFileReader.hpp"
#include "physics/PhysicsMeshCooker.hpp"
#include "scene/Model.hpp"
#include "scene/ProceduralTextures.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {
struct DistantMeshes;
class Geometry;
class Material;
namespace rhi {
class VulkanContext;
}
} // namespace vesk

namespace mirefell {

class PhysicsTriangleMesh;
struct EnemyKind;

// Textures named by the material, or the procedural one when it names no texture of its own. A material
// that is already drawable keeps its set: room meshes are reused across loads.
void ensureTextures(vesk::Material& material,
                    std::optional<vesk::ProceduralTexture> proceduralFallback = std::nullopt);

// The key a room part's collision mesh is cooked under: one per part of one room model.
std::string partColliderKey(std::string_view modelPath, std::string_view partName);

// What the rooms are built from, made once and shared by every room that needs it: the room models of
// the layout (meshes and textures), the props and creatures every room may hold, and the collision
// meshes of both, cooked on a worker thread while the game loads.
class RoomAssetCache {
public:
    // The shared models of one game: the chest model given, every enemy kind's body, the column, crate
    // and plant made here. Called at start and after every reset; cooked meshes belong to the physics world
    // of one game and are dropped.
    void load(const std::shared_ptr<vesk::rhi::VulkanContext>& context, const vesk::Model& chestModel);
    bool isLoaded() const { return mColumn.has_value() && mPlant.has_value(); }

    // Rooms within this many steps (along the grid) of the player's cell are prepared before the player
    // can need them: the cells around the player are placed, and one step on, the cells around that.
    static constexpr int kPrepareReach = 2;

    // Parses, uploads and textures the room models within reach of the spawn and queues their colliders
    // for cooking, the shared props first and then the rooms nearest the spawn; the other rooms' files
    // are parsed on a worker meanwhile, and prepareAhead finishes them during play. Preparing every
    // room at start took a third of the time to the first frame.
    void prepare(const RoomMap& rooms);
    // Prepares at most one room not yet prepared within reach of `cell`, the nearest first, and only
    // once its file is parsed: one room's upload is a few milliseconds, a whole neighbourhood's would
    // stall a frame. Called every frame; the rooms are ready long before the player walks to them.
    void prepareAhead(GridCell cell);
    // Prepares every room still waiting and waits until the worker has cooked every collider.
    void finishPreparation();
    // Forgets every cooked collider (the physics world they were cooked for is gone).
    void clearColliders() { mColliders.clear(); }

    // Room files are parsed and uploaded once; later loads reuse the immutable meshes.
    const std::vector<vesk::Model>& roomModels(const std::string& path);
    // The cooked collision mesh under `key`, cooked from the geometry if it was never queued (null on
    // failure); waits while the cooker has not reached it.
    std::shared_ptr<PhysicsTriangleMesh> cookedMesh(const std::string& key, const vesk::Geometry& geometry);

    const std::shared_ptr<vesk::rhi::VulkanContext>& getContext() const { return mContext; }
    // The parts an enemy of this kind is drawn with; none for a kind that is not one of the game's.
    const EnemyBody& enemyBody(const EnemyKind& kind) const;
    const vesk::Model& chest() const { return *mChest; }
    const vesk::Model& column() const { return *mColumn; }
    const vesk::Model& crate() const { return *mCrate; }
    const vesk::Model& plant() const { return *mPlant; }
    // The coarse mesh the plant casts its shadow with.
    const std::shared_ptr<vesk::Geometry>& plantShadowStandIn() const { return mPlantShadowStandIn; }
    // The meshes the plant is drawn with far from the camera.
    const std::shared_ptr<const vesk::DistantMeshes>& plantDistantMeshes() const {
        return mPlantDistantMeshes;
    }

private:
    // Queues the geometry's collision mesh for cooking under `key`, unless the key is known.
    void queueCollider(const std::string& key, const vesk::Geometry& geometry);
    void prepareRoom(const std::string& modelPath);
    // Drops the waiting rooms and files (a new game, or a new layout).
    void forgetWaitingRooms();

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    std::map<const EnemyKind*, EnemyBody> mEnemyBodies;
    std::optional<vesk::Model> mChest;
    std::optional<vesk::Model> mColumn;
    std::optional<vesk::Model> mCrate;
    std::optional<vesk::Model> mPlant;
    std::shared_ptr<vesk::Geometry> mPlantShadowStandIn;
    std::shared_ptr<const vesk::DistantMeshes> mPlantDistantMeshes;
    PhysicsMeshCooker mColliders;
    std::map<std::string, std::vector<vesk::Model>> mRoomModels;
    RoomFileReader mFiles;
    // Rooms not prepared yet, nearest the spawn first.
    std::vector<std::pair<GridCell, std::string>> mWaiting;
};

} // namespace mirefell
