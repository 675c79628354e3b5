/*
 * Furnishes a room: each named part of its model becomes a scene object, with a physics body or
 * collider where its kind has one. setup must run before populate, since the spawn functions use
 * the physics engine, player and materials it stores. populate classifies the parts and spawnPart
 * hands each to the function for its kind, all sharing one RoomFrame for the room's place and
 * turn. Crates, plants, columns, gardens and room meshes are recorded in room.objects. Enemies and
 * chests go into this object's own lists instead, and healing pools are held by the scene alone.
 */
#include "dungeon/RoomSpawner.hpp"

#include "actors/ChestGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "actors/EnemySpawn.hpp"
#include "actors/HealingPool.hpp"
#include "actors/PhysicsGameObject.hpp"
#include "dungeon/DungeonSetup.hpp"
#include "dungeon/RoomAssetCache.hpp"
#include "dungeon/SceneRemoval.hpp"
#include "physics/CharacterController.hpp"
#include "physics/PhysicsEngine.hpp"

#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/Model.hpp"
#include "scene/Scene.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

namespace {

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The part's centroid in model space: where its marker stands.
glm::vec3 partCentre(const vesk::Model& part) {
    // A part without geometry counts as standing at the model's origin.
    return part.geometry ? part.geometry->getCenter() : glm::vec3{0.0f};
}

// The marker's spot on the floor: enemies, plants and columns stand at y = 0 whatever the marker's height.
glm::vec3 floorSpot(const glm::vec3& centre) {
    return {centre.x, 0.0f, centre.z};
}

} // namespace

RoomSpawner::RoomSpawner(vesk::Scene& scene, RoomAssetCache& assets) : mScene(scene), mAssets(assets) {}

void RoomSpawner::setup(const DungeonSetup& setup) {
    mPipeline = setup.pipeline;
    mPhysics = setup.physics;
    mPlayer = setup.player;
    // With a fallback in place of null, the spawn functions can dereference mEvents without a
    // check.
    mEvents = setup.events != nullptr ? setup.events : &mUnheard;
    mChestLid = setup.chestTopModel.geometry;
    mPropMaterial = setup.propMaterial;
    mEnemyMaterial = setup.enemyMaterial;
}

glm::vec3 RoomSpawner::RoomFrame::worldPoint(const glm::vec3& modelPoint) const {
    return roomWorldPoint(cell, rotation, modelPoint, dungeon::kRoomSize);
}

// The origin is the same offset roomWorldPoint adds, so objects placed at frame.origin and props
// placed through worldPoint line up.
RoomSpawner::RoomFrame RoomSpawner::frameOf(const Room& room) {
    const glm::vec3 origin{static_cast<float>(room.x) * dungeon::kRoomSize, 0.0f,
                           static_cast<float>(room.y) * dungeon::kRoomSize};
    return {{room.x, room.y}, room.rotation, origin, roomRotation(room.rotation)};
}

// Fills in what every spawned object shares; the caller adds transform, geometry and material as
// its kind needs.
vesk::GameObjectCreateInfo RoomSpawner::objectInfo(const vesk::Model& part) const {
    vesk::GameObjectCreateInfo info;
    info.pipeline = mPipeline;
    info.name = part.name;
    return info;
}

void RoomSpawner::populate(Room& room) {
    const std::vector<vesk::Model>& parts = mAssets.roomModels(room.modelPath);
    // Each room's props draw from the dungeon seed and the cell, so a replayed dungeon is furnished
    // the same whatever order its rooms are visited in.
    std::seed_seq roomSeed{mSeed, static_cast<std::uint32_t>(room.x), static_cast<std::uint32_t>(room.y)};
    std::mt19937 random(roomSeed);
    const RoomFrame frame = frameOf(room);
    for (const vesk::Model& part : parts) {
        const RoomPartKind kind = classifyRoomPart(part.name);
        // populate reads room.populated but does not set it; while it stays false, another call
        // spawns the enemies, chests and pools again. Skipping parts does not disturb the
        // furnishing, because crates alone draw from `random`.
        if (kind == RoomPartKind::Sky || (room.populated && isSkippedWhenPopulated(kind))) {
            continue;
        }
        spawnPart(room, frame, part, kind, random);
    }
}

// Each kind has its own case and there is no default, so a new RoomPartKind needs a case here or
// its parts produce nothing.
void RoomSpawner::spawnPart(Room& room, const RoomFrame& frame, const vesk::Model& part, RoomPartKind kind,
                            std::mt19937& random) {
    switch (kind) {
    case RoomPartKind::EnemySpawner:
        // The dereference holds because classifyRoomPart gives EnemySpawner only when this same
        // lookup finds a kind.
        return spawnEnemy(frame, part, *enemyKindSpawnedBy(part.name));
    case RoomPartKind::Chest:
        return spawnChest(frame, part);
    case RoomPartKind::Crate:
        return spawnCrate(room, frame, part, random);
    case RoomPartKind::Plant:
        return spawnPlant(room, frame, part);
    case RoomPartKind::Column:
        return spawnColumn(room, frame, part);
    case RoomPartKind::Garden:
        return spawnGarden(room, frame, part);
    case RoomPartKind::HealingPool:
        return spawnHealingPool(frame, part);
    case RoomPartKind::Static:
        return spawnRoomMesh(room, frame, part);
    case RoomPartKind::Sky:
        return; // neither drawn nor collided with
    }
}

void RoomSpawner::spawnEnemy(const RoomFrame& frame, const vesk::Model& part, const EnemyKind& kind) {
    // The height is dropped in model space before the turn; a turn about +Y leaves it at 0.
    const glm::vec3 foot = frame.worldPoint(floorSpot(partCentre(part)));
    std::expected<EnemySpawn, std::string> spawn =
        prepareEnemySpawn(*mPhysics, kind, foot, mEnemyMaterial, objectInfo(part));
    if (!spawn) {
        // Without a body or a hurtbox it could neither move nor be fought: there is no such enemy.
        spdlog::error("No enemy spawned: {}", spawn.error());
        return;
    }
    // The controller and hurtbox move into the enemy, while mEnemies keeps a plain pointer that
    // removeDeadEnemies later uses to take it out of the scene.
    mEnemies.push_back(mScene.addGameObject<EnemyGameObject>(
        spawn->info, mPlayer, std::move(spawn->controller), std::move(spawn->hurtbox), kind, *mEvents,
        mAssets.enemyBody(kind)));
}

void RoomSpawner::spawnChest(const RoomFrame& frame, const vesk::Model& part) {
    const glm::vec3 centre = frame.worldPoint(partCentre(part));
    const vesk::Model& chest = mAssets.chest();
    vesk::GameObjectCreateInfo info = objectInfo(part);
    info.transform.position = centre;
    info.transform.rotation = frame.turn;
    info.transform.scale = glm::vec3{0.25f};
    info.geometry = chest.geometry;
    // Each chest gets its own plain wood material.
    info.material = std::make_shared<vesk::Material>(glm::vec3{1.0f}, glm::vec4{0.5f, 0.5f, 0.5f, 16.0f}, "",
                                                     "", mAssets.getContext());
    info.material->loadProceduralTexture(vesk::ProceduralTexture::Wood);
    // Without geometry there is nothing to collide with, but the chest object is still added
    // below.
    if (chest.geometry) {
        // The collider is kept in mChestColliders rather than handed to the chest object. It
        // shares the chest's 0.25 scale and sits 0.25 above the chest's position.
        mChestColliders.push_back(staticCollider("chest", *chest.geometry,
                                                 centre + glm::vec3{0.0f, 0.25f, 0.0f}, kIdentity, 0.25f));
    }
    mChests.push_back(mScene.addGameObject<ChestGameObject>(info, mPlayer, *mEvents, mChestLid));
}

void RoomSpawner::spawnCrate(Room& room, const RoomFrame& frame, const vesk::Model& part,
                             std::mt19937& random) {
    vesk::GameObjectCreateInfo info = objectInfo(part);
    info.transform.position = frame.worldPoint(partCentre(part));
    // The room's turn moves the crate's position but plays no part in its orientation, which takes
    // four draws from the room's generator.
    info.transform.rotation = randomCrateOrientation(random);
    info.geometry = mAssets.crate().geometry;
    info.material = mAssets.crate().material;
    // The body starts from the object's own position and rotation, so the two agree before the
    // first physics step.
    ActorHandle box = mPhysics->createDynamicBox(info.transform.position, info.transform.rotation,
                                                 glm::vec3{0.5f}, mPropMaterial, 1.0f);
    // The crate object follows its body.
    addRoomObject(room, info, std::move(box));
}

void RoomSpawner::spawnPlant(Room& room, const RoomFrame& frame, const vesk::Model& part) {
    vesk::GameObjectCreateInfo info = objectInfo(part);
    // The plant grows mostly downwards; drawn mirrored it stands up from the floor.
    info.transform.scale = {1.0f, -1.0f, 1.0f};
    info.shadowStandIn = mAssets.plantShadowStandIn();
    info.distantMeshes = mAssets.plantDistantMeshes();
    addStaticProp(room, info, "plant", mAssets.plant(), frame.worldPoint(floorSpot(partCentre(part))));
}

void RoomSpawner::spawnColumn(Room& room, const RoomFrame& frame, const vesk::Model& part) {
    addStaticProp(room, objectInfo(part), "column", mAssets.column(),
                  frame.worldPoint(floorSpot(partCentre(part))));
}

// The part's own mesh is placed at its turned centre, and the collider keeps the identity
// rotation: the room's turn decides where a garden stands, not which way it faces. The part needs
// both a geometry and a material, as both are dereferenced.
void RoomSpawner::spawnGarden(Room& room, const RoomFrame& frame, const vesk::Model& part) {
    vesk::GameObjectCreateInfo info = objectInfo(part);
    info.transform.position = frame.worldPoint(partCentre(part));
    info.geometry = part.geometry;
    info.material = part.material;
    info.shaderFlag = 0;
    ensureTextures(*part.material);
    addRoomObject(room, info,
                  staticCollider(partColliderKey(room.modelPath, part.name), *part.geometry,
                                 info.transform.position, kIdentity, 1.0f));
}

void RoomSpawner::spawnHealingPool(const RoomFrame& frame, const vesk::Model& part) {
    vesk::GameObjectCreateInfo info = objectInfo(part);
    // The pool heals around its position: the room's centre.
    info.transform.position = frame.origin;
    info.geometry = part.geometry;
    info.material = part.material;
    info.shaderFlag = 0;
    ensureTextures(*part.material);
    // The returned object is recorded neither in room.objects nor in a list here, so nothing in
    // this class can remove a pool once it is spawned.
    mScene.addGameObject<HealingPool>(info, mPlayer, *mEvents);
}

// The room's own mesh is placed by the room's origin and turn rather than by its centroid. Object
// and collider get the same pose, so what is seen and what is walked on coincide.
void RoomSpawner::spawnRoomMesh(Room& room, const RoomFrame& frame, const vesk::Model& part) {
    vesk::GameObjectCreateInfo info = objectInfo(part);
    info.transform.position = frame.origin;
    info.transform.rotation = frame.turn;
    info.geometry = part.geometry;
    info.material = part.material;
    ensureTextures(*part.material, vesk::ProceduralTexture::Stone);
    addRoomObject(room, info,
                  staticCollider(partColliderKey(room.modelPath, part.name), *part.geometry, frame.origin,
                                 frame.turn, 1.0f));
}

// Hands the collider to the new object and records the object with its room. A null collider is
// passed on as it is, so a failed cook still leaves an object in the scene.
void RoomSpawner::addRoomObject(Room& room, const vesk::GameObjectCreateInfo& info, ActorHandle collider) {
    room.objects.push_back(mScene.addGameObject<PhysicsGameObject>(info, std::move(collider)));
}

void RoomSpawner::addStaticProp(Room& room, vesk::GameObjectCreateInfo info, const std::string& key,
                                const vesk::Model& model, const glm::vec3& position) {
    info.transform.position = position;
    info.geometry = model.geometry;
    info.material = model.material;
    addRoomObject(room, info, staticCollider(key, *model.geometry, position, kIdentity, 1.0f));
}

// Asks the asset cache for the cooked mesh under `key` and places an actor made from it. Copies of
// a prop pass the same key ("plant", "column", "chest"), while a room's own parts use one built
// from the model path and part name. Without a mesh the result is null, which callers pass on.
ActorHandle RoomSpawner::staticCollider(const std::string& key, const vesk::Geometry& geometry,
                                        const glm::vec3& position, const glm::quat& rotation, float scale) {
    const std::shared_ptr<PhysicsTriangleMesh> mesh = mAssets.cookedMesh(key, geometry);
    if (!mesh) {
        return nullptr;
    }
    return mPhysics->createActorFromTriangleMesh(mesh, position, rotation, mPropMaterial, scale);
}

void RoomSpawner::removeDeadEnemies() {
    // The scene removal and the erasure happen in one pass: erase_if tests each pointer once, so
    // no enemy is removed twice and no pointer to a removed one stays in the list.
    std::erase_if(mEnemies, [this](EnemyGameObject* enemy) {
        if (!enemy->isGone()) {
            return false;
        }
        removeSceneObject(mScene, enemy);
        return true;
    });
}

// Forgets the enemies and chests and drops the chest colliders, but does not take the objects out
// of the scene. What setup stored is kept, so populate can be called again afterwards.
void RoomSpawner::clear() {
    mEnemies.clear();
    mChests.clear();
    mChestColliders.clear();
}

} // namespace mirefell
