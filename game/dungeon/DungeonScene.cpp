#include "dungeon/DungeonScene.hpp"

#include "actors/ChestGameObject.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/HealingPool.hpp"
#include "actors/PhysicsGameObject.hpp"
#include "actors/PlantModel.hpp"
#include "physics/PhysicsEngine.hpp"

#include "app/Fatal.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/Model.hpp"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

constexpr auto kStoneTexture = vesk::ProceduralTexture::Stone;
constexpr auto kWoodTexture = vesk::ProceduralTexture::Wood;
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Textures named by the material, or the procedural one when it names no texture of its own. A material
// that is already drawable keeps its set: room meshes are reused across loads.
void ensureTextures(vesk::Material& material,
                    std::optional<vesk::ProceduralTexture> proceduralFallback = std::nullopt) {
    if (material.getDescriptor()) {
        return;
    }
    if (proceduralFallback && material.getDiffusePath().empty()) {
        material.loadProceduralTexture(*proceduralFallback);
    } else {
        material.loadTextures();
    }
}

} // namespace

DungeonScene::DungeonScene(std::shared_ptr<vesk::rhi::VulkanContext> context) : Scene(std::move(context)) {}

DungeonScene::~DungeonScene() {
    // Shared GPU data outlives no scene: process-wide holders would otherwise be destroyed at exit,
    // after the device they were made on.
    ChestGameObject::setLidGeometry(nullptr);
    vesk::Material::releaseSharedResources();
}

void DungeonScene::setup(std::shared_ptr<vesk::rhi::VulkanContext> context,
                         std::shared_ptr<vesk::rhi::Pipeline> pipeline, PhysicsEngine* physics,
                         ControllableGameObject* player, PhysicsMaterial* propMaterial,
                         PhysicsMaterial* enemyMaterial, const vesk::Model& enemyModel,
                         const vesk::Model& chestBaseModel, const vesk::Model& chestTopModel) {
    mDungeonContext = std::move(context);
    mPipeline = std::move(pipeline);
    mPhysics = physics;
    mPlayer = player;
    mPropMaterial = propMaterial;
    mEnemyMaterial = enemyMaterial;
    mEnemyModel = enemyModel;
    mChestModel = chestBaseModel;
    mColumnModel = vesk::loadObjModel("assets/models/rooms/column.obj", mDungeonContext);
    mCrateModel = vesk::loadObjModel("assets/models/rooms/crate.obj", mDungeonContext);
    mPlantModel = *buildPlantModel(mDungeonContext);
    mPlantShadowStandIn = buildPlantShadowStandIn(mDungeonContext);
    ChestGameObject::setLidGeometry(chestTopModel.geometry);

    // Shared materials are made drawable once, not again for every object that uses them.
    ensureTextures(*mEnemyModel->material);
    ensureTextures(*mColumnModel->material, kStoneTexture);
    ensureTextures(*mCrateModel->material, kWoodTexture);
    ensureTextures(*mPlantModel->material);
    // Cooked meshes belong to the physics world of one game.
    mColliders.clear();
}

void DungeonScene::generateLayout(std::uint32_t seed) {
    // The seed is logged so a player can report a dungeon and anyone can replay it with --seed.
    spdlog::info("Dungeon seed: {}", seed);
    mSeed = seed;
    mMapMemory.clear();
    std::mt19937 random(seed);
    if (auto done = dungeon::generateDungeonLayout(mRooms, random); !done) {
        vesk::fatal("Could not generate the dungeon: {}", vesk::errorText(done.error()));
    }
    prepareRooms();
}

void DungeonScene::prepareRooms() {
    // Without setup's physics world and props there is nothing to prepare against.
    if (mPhysics == nullptr || !mColumnModel || !mPlantModel) {
        return;
    }
    // The props every room uses come first, then the rooms nearest the spawn: the worker cooks in this
    // order while models load, and the first rooms placed wait least.
    queueCollider("column", *mColumnModel->geometry);
    queueCollider("plant", *mPlantModel->geometry);
    if (mChestModel && mChestModel->geometry) {
        queueCollider("chest", *mChestModel->geometry);
    }
    std::vector<const Room*> rooms;
    for (const auto& entry : mRooms) {
        rooms.push_back(&entry.second);
    }
    std::ranges::stable_sort(rooms, {},
                             [](const Room* room) { return std::abs(room->x) + std::abs(room->y); });
    for (const Room* room : rooms) {
        if (room->modelPath.empty()) {
            continue;
        }
        for (const vesk::Model& part : roomModels(room->modelPath)) {
            if (!part.geometry || !part.material) {
                continue;
            }
            switch (classifyRoomPart(part.name)) {
            case RoomPartKind::Garden:
                ensureTextures(*part.material);
                queueCollider(room->modelPath + "#" + part.name, *part.geometry);
                break;
            case RoomPartKind::HealingPool:
                ensureTextures(*part.material);
                break;
            case RoomPartKind::Static:
                ensureTextures(*part.material, kStoneTexture);
                queueCollider(room->modelPath + "#" + part.name, *part.geometry);
                break;
            default:
                break;
            }
        }
        // Cooking starts with the first room, so the worker is busy while the rest load.
        mColliders.start();
    }
    mColliders.start();
}

void DungeonScene::loadRoomsAround(GridCell cell) {
    // One line for every cell the player enters: the way through the dungeon can be followed in the log.
    spdlog::info("Loading Room ({}, {})", cell.x, cell.y);
    mMapMemory.visit(cell, mRooms);

    auto here = mRooms.find(cell);
    bool skylight = here != mRooms.end() && isSkylightRoom(here->second.modelPath);
    mDirectionalLight.color = skylight ? glm::vec4{0.5f, 0.5f, 0.5f, 1.0f} : glm::vec4{0.0f};
    mDirectionalLight.direction = {0.0f, -1.0f, 0.0f, 1.0f};
    setDirectionalLight(mDirectionalLight);

    auto steps = dueRoomSteps({cell.x, cell.y}, [this](glm::ivec2 c) -> std::optional<bool> {
        auto it = mRooms.find(GridCell{c.x, c.y});
        if (it == mRooms.end()) {
            return std::nullopt;
        }
        return it->second.loaded;
    });
    for (const auto& step : steps) {
        Room& room = mRooms.at(GridCell{step.cell.x, step.cell.y});
        if (step.action == RoomAction::Load) {
            loadRoom(room);
        } else {
            unloadRoom(room);
        }
    }
}

const std::vector<vesk::Model>& DungeonScene::roomModels(const std::string& path) {
    auto it = mRoomModelCache.find(path);
    if (it == mRoomModelCache.end()) {
        it = mRoomModelCache.emplace(path, vesk::loadObjModels(path, mDungeonContext)).first;
    }
    return it->second;
}

void DungeonScene::loadRoom(Room& room) {
    spdlog::debug("Room Type: {}", static_cast<std::int32_t>(room.type));
    const std::vector<vesk::Model>& parts = roomModels(room.modelPath);
    // Each room's props draw from the dungeon seed and the cell, so a replayed dungeon is furnished
    // the same whatever order its rooms are visited in.
    std::seed_seq roomSeed{mSeed, static_cast<std::uint32_t>(room.x), static_cast<std::uint32_t>(room.y)};
    std::mt19937 random(roomSeed);

    const glm::ivec2 cell{room.x, room.y};
    const glm::vec3 origin{static_cast<float>(room.x) * mRoomSize, 0.0f,
                           static_cast<float>(room.y) * mRoomSize};
    const glm::quat rotation = roomRotation(room.rotation);
    auto worldPoint = [&](const glm::vec3& p) { return roomWorldPoint(cell, room.rotation, p, mRoomSize); };

    vesk::GameObjectCreateInfo blank;
    blank.pipeline = mPipeline;

    for (const vesk::Model& part : parts) {
        RoomPartKind kind = classifyRoomPart(part.name);
        if (kind == RoomPartKind::Sky || (room.populated && isSkippedWhenPopulated(kind))) {
            continue;
        }
        const glm::vec3 c = part.geometry ? part.geometry->getCenter() : glm::vec3{0.0f};
        const glm::vec3 floorPoint = worldPoint({c.x, 0.0f, c.z});
        vesk::GameObjectCreateInfo info = blank;
        info.name = part.name;

        switch (kind) {
        case RoomPartKind::EnemySpawner:
        case RoomPartKind::BossSpawner: {
            bool boss = kind == RoomPartKind::BossSpawner;
            info.transform.position = floorPoint;
            info.transform.scale = glm::vec3{boss ? 1.5f : 1.0f};
            info.geometry = mEnemyModel->geometry;
            info.material = mEnemyModel->material;
            info.shaderFlag = 0;
            spawnEnemy(info, boss);
            break;
        }
        case RoomPartKind::Chest:
            info.transform.rotation = rotation;
            spawnChest(info, worldPoint(c));
            break;
        case RoomPartKind::Crate: {
            info.transform.position = worldPoint(c);
            info.transform.rotation = randomCrateOrientation(random);
            info.geometry = mCrateModel->geometry;
            info.material = mCrateModel->material;
            PhysicsActor* box = mPhysics->createDynamicBox(info.transform.position, info.transform.rotation,
                                                           glm::vec3{0.5f}, mPropMaterial, 1.0f);
            // The crate object follows its body.
            info.actor = box;
            addRoomObject(room, info, box);
            break;
        }
        case RoomPartKind::Plant:
            // The plant grows mostly downwards; drawn mirrored it stands up from the floor.
            info.transform.scale = {1.0f, -1.0f, 1.0f};
            info.shadowStandIn = mPlantShadowStandIn;
            addStaticProp(room, info, "plant", *mPlantModel, floorPoint);
            break;
        case RoomPartKind::Column:
            addStaticProp(room, info, "column", *mColumnModel, floorPoint);
            break;
        case RoomPartKind::Garden: {
            info.transform.position = worldPoint(c);
            info.geometry = part.geometry;
            info.material = part.material;
            info.shaderFlag = 0;
            ensureTextures(*part.material);
            PhysicsActor* collider = staticCollider(room.modelPath + "#" + part.name, *part.geometry,
                                                    info.transform.position, kIdentity, 1.0f);
            addRoomObject(room, info, collider);
            break;
        }
        case RoomPartKind::HealingPool:
            info.transform.position = origin;
            info.geometry = part.geometry;
            info.material = part.material;
            info.shaderFlag = 0;
            ensureTextures(*part.material);
            addGameObject<HealingPool>(info, mPlayer);
            break;
        case RoomPartKind::Static: {
            info.transform.position = origin;
            info.transform.rotation = rotation;
            info.geometry = part.geometry;
            info.material = part.material;
            ensureTextures(*part.material, kStoneTexture);
            PhysicsActor* collider =
                staticCollider(room.modelPath + "#" + part.name, *part.geometry, origin, rotation, 1.0f);
            addRoomObject(room, info, collider);
            break;
        }
        case RoomPartKind::Sky:
            break;
        }
    }
    room.loaded = true;
    room.populated = true;
}

void DungeonScene::spawnEnemy(const vesk::GameObjectCreateInfo& info, bool boss) {
    const float radius = boss ? 0.45f : 0.3f;
    const float height = boss ? 3.0f : 2.0f;
    const glm::vec3 foot = info.transform.position;
    CharacterController* controller =
        mPhysics->createCharacterController(foot, radius, height, mEnemyMaterial);
    if (controller != nullptr) {
        controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Enemy});
    }
    vesk::GameObjectCreateInfo withHurtbox = info;
    withHurtbox.actor = mPhysics->createEnemyHurtbox(foot, kIdentity, height, radius, mEnemyMaterial);
    EnemyGameObject* enemy = addGameObject<EnemyGameObject>(withHurtbox, mPlayer, controller, height, boss);
    mEnemies.push_back(enemy);
}

void DungeonScene::spawnChest(vesk::GameObjectCreateInfo info, const glm::vec3& centre) {
    info.transform.position = centre;
    info.transform.scale = glm::vec3{0.25f};
    info.geometry = mChestModel->geometry;
    // Each chest gets its own plain wood material.
    info.material = std::make_shared<vesk::Material>(glm::vec3{1.0f}, glm::vec4{0.5f, 0.5f, 0.5f, 16.0f}, "",
                                                     "", mDungeonContext);
    info.material->loadProceduralTexture(kWoodTexture);
    // The chest's collider lives until the physics world is rebuilt; no room keeps it.
    if (mChestModel->geometry) {
        staticCollider("chest", *mChestModel->geometry, centre + glm::vec3{0.0f, 0.25f, 0.0f}, kIdentity,
                       0.25f);
    }
    mChests.push_back(addGameObject<ChestGameObject>(info, mPlayer));
}

void DungeonScene::addRoomObject(Room& room, const vesk::GameObjectCreateInfo& info, PhysicsActor* collider) {
    vesk::GameObject* object = addPhysicsObject(info);
    mRoomObjects.push_back(object);
    room.objects.push_back(object);
    room.actors.push_back(collider);
}

void DungeonScene::addStaticProp(Room& room, vesk::GameObjectCreateInfo info, const std::string& key,
                                 const vesk::Model& model, const glm::vec3& position) {
    info.transform.position = position;
    info.geometry = model.geometry;
    info.material = model.material;
    addRoomObject(room, info, staticCollider(key, *model.geometry, position, kIdentity, 1.0f));
}

PhysicsActor* DungeonScene::staticCollider(const std::string& key, const vesk::Geometry& geometry,
                                           const glm::vec3& position, const glm::quat& rotation,
                                           float scale) {
    const std::shared_ptr<PhysicsTriangleMesh> mesh = cookedMesh(key, geometry);
    if (!mesh) {
        return nullptr;
    }
    return mPhysics->createActorFromTriangleMesh(mesh, position, rotation, mPropMaterial, scale);
}

void DungeonScene::queueCollider(const std::string& key, const vesk::Geometry& geometry) {
    if (!mColliders.contains(key)) {
        mColliders.add(key, geometry.getPositions(), geometry.getIndices());
    }
}

std::shared_ptr<PhysicsTriangleMesh> DungeonScene::cookedMesh(const std::string& key,
                                                              const vesk::Geometry& geometry) {
    queueCollider(key, geometry);
    return mColliders.get(key);
}

void DungeonScene::unloadRoom(Room& room) {
    std::erase_if(mRoomObjects, [&](vesk::GameObject* object) {
        if (std::ranges::find(room.objects, object) == room.objects.end()) {
            return false;
        }
        removeObject(object);
        return true;
    });
    for (PhysicsActor* actor : room.actors) {
        if (actor != nullptr) {
            actor->release();
        }
    }
    room.loaded = false;
    room.objects.clear();
    room.actors.clear();
}

void DungeonScene::removeDeadEnemies() {
    std::erase_if(mEnemies, [this](EnemyGameObject* enemy) {
        if (!enemy->isDead()) {
            return false;
        }
        enemy->releasePhysics();
        removeObject(enemy);
        return true;
    });
}

ChestGameObject* DungeonScene::getChest(std::size_t index) const {
    return index < mChests.size() ? mChests[index] : nullptr;
}

void DungeonScene::reset() {
    clear();
    mEnemies.clear();
    mChests.clear();
    mRoomObjects.clear();
    mRooms.clear();
    mMapMemory.clear();
    mColliders.clear();
}

vesk::GameObject* DungeonScene::addPhysicsObject(const vesk::GameObjectCreateInfo& info) {
    return addGameObject<PhysicsGameObject>(info);
}

bool DungeonScene::removeObject(vesk::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    auto& objects = getObjects();
    auto it = std::ranges::find_if(objects, [object](const auto& owned) { return owned.get() == object; });
    if (it == objects.end()) {
        return false;
    }
    objects.erase(it);
    return true;
}
