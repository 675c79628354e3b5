#include "dungeon/RoomAssetCache.hpp"

#include "actors/PlantModel.hpp"
#include "dungeon/RoomRules.hpp"

#include "scene/Geometry.hpp"
#include "scene/Material.hpp"

#include <algorithm>
#include <cstdlib>
#include <format>

namespace mirefell {

void ensureTextures(vesk::Material& material, std::optional<vesk::ProceduralTexture> proceduralFallback) {
    if (material.getDescriptor()) {
        return;
    }
    if (proceduralFallback && material.getDiffusePath().empty()) {
        material.loadProceduralTexture(*proceduralFallback);
    } else {
        material.loadTextures();
    }
}

std::string partColliderKey(std::string_view modelPath, std::string_view partName) {
    return std::format("{}#{}", modelPath, partName);
}

namespace {

// An enemy model's parts, their materials made drawable once for every enemy that shares them.
EnemyBody loadEnemyBody(const std::string& path, const std::shared_ptr<vesk::rhi::VulkanContext>& context,
                        bool glowingEyes) {
    const std::vector<vesk::Model> parts = vesk::loadObjModels(path, context);
    for (const vesk::Model& part : parts) {
        ensureTextures(*part.material);
    }
    return enemyBodyFrom(parts, glowingEyes);
}

} // namespace

void RoomAssetCache::load(const std::shared_ptr<vesk::rhi::VulkanContext>& context,
                          const vesk::Model& chestModel) {
    mContext = context;
    mChest = chestModel;
    mEnemyBody = loadEnemyBody("assets/models/rooms/enemy.obj", mContext, false);
    mBossBody = loadEnemyBody("assets/models/rooms/boss.obj", mContext, true);
    mColumn = vesk::loadObjModel("assets/models/rooms/column.obj", mContext);
    mCrate = vesk::loadObjModel("assets/models/rooms/crate.obj", mContext);
    mPlant = *buildPlantModel(mContext);
    mPlantShadowStandIn = buildPlantShadowStandIn(mContext);

    // Shared materials are made drawable once, not again for every object that uses them.
    ensureTextures(*mColumn->material, vesk::ProceduralTexture::Stone);
    ensureTextures(*mCrate->material, vesk::ProceduralTexture::Wood);
    ensureTextures(*mPlant->material);
    mColliders.clear();
}

void RoomAssetCache::prepare(const RoomMap& rooms) {
    queueCollider("column", *mColumn->geometry);
    queueCollider("plant", *mPlant->geometry);
    if (mChest && mChest->geometry) {
        queueCollider("chest", *mChest->geometry);
    }
    std::vector<const Room*> nearestFirst;
    for (const auto& entry : rooms) {
        nearestFirst.push_back(&entry.second);
    }
    std::ranges::stable_sort(nearestFirst, {},
                             [](const Room* room) { return std::abs(room->x) + std::abs(room->y); });
    for (const Room* room : nearestFirst) {
        if (room->modelPath.empty()) {
            continue;
        }
        prepareRoom(room->modelPath);
        // Cooking starts with the first room, so the worker is busy while the rest load.
        mColliders.start();
    }
    mColliders.start();
}

void RoomAssetCache::prepareRoom(const std::string& modelPath) {
    for (const vesk::Model& part : roomModels(modelPath)) {
        if (!part.geometry || !part.material) {
            continue;
        }
        switch (classifyRoomPart(part.name)) {
        case RoomPartKind::Garden:
            ensureTextures(*part.material);
            queueCollider(partColliderKey(modelPath, part.name), *part.geometry);
            break;
        case RoomPartKind::HealingPool:
            ensureTextures(*part.material);
            break;
        case RoomPartKind::Static:
            ensureTextures(*part.material, vesk::ProceduralTexture::Stone);
            queueCollider(partColliderKey(modelPath, part.name), *part.geometry);
            break;
        default:
            break;
        }
    }
}

const std::vector<vesk::Model>& RoomAssetCache::roomModels(const std::string& path) {
    auto it = mRoomModels.find(path);
    if (it == mRoomModels.end()) {
        it = mRoomModels.emplace(path, vesk::loadObjModels(path, mContext)).first;
    }
    return it->second;
}

void RoomAssetCache::queueCollider(const std::string& key, const vesk::Geometry& geometry) {
    if (!mColliders.contains(key)) {
        mColliders.add(key, geometry.getPositions(), geometry.getIndices());
    }
}

std::shared_ptr<PhysicsTriangleMesh> RoomAssetCache::cookedMesh(const std::string& key,
                                                                const vesk::Geometry& geometry) {
    queueCollider(key, geometry);
    return mColliders.get(key);
}

} // namespace mirefell
