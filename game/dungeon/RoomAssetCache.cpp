/*
 * Builds the models, textures and collision meshes that rooms share, spreading the cost between
 * startup, worker threads and later frames. load has to come first, because prepare dereferences
 * the column and plant it makes. prepare then splits the layout by distance from the spawn: near
 * rooms are built at once, while far ones go to mWaiting and their files to a reader thread.
 * prepareAhead takes rooms off that list one per call. Both paths go through prepareRoom and
 * roomModels, where a parsed file becomes cached models, and colliders are queued under string
 * keys so that a mesh already known is not queued twice.
 */
#include "dungeon/RoomAssetCache.hpp"

#include "actors/EnemyKinds.hpp"
#include "actors/PlantMesh.hpp"
#include "actors/PlantModel.hpp"
#include "dungeon/RoomRules.hpp"

#include "core/Fatal.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"

#include <algorithm>
#include <cstdlib>
#include <format>
#include <utility>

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

// The '#' keeps part keys apart from the plain prop keys \"column\", \"plant\" and \"chest\",
// which go into the same cooker.
std::string partColliderKey(std::string_view modelPath, std::string_view partName) {
    return std::format("{}#{}", modelPath, partName);
}

namespace {

// An enemy model's parts, their materials made drawable once for every enemy that shares them.
EnemyBody loadEnemyBody(const EnemyKind& kind, const std::shared_ptr<vesk::rhi::VulkanContext>& context) {
    const std::vector<vesk::Model> parts = vesk::loadObjModels(std::string(kind.model), context);
    for (const vesk::Model& part : parts) {
        ensureTextures(*part.material);
    }
    return enemyBodyFrom(parts, kind.glowingEyes);
}

} // namespace

void RoomAssetCache::load(const std::shared_ptr<vesk::rhi::VulkanContext>& context,
                          const vesk::Model& chestModel) {
    mContext = context;
    mChest = chestModel;
    std::map<const EnemyKind*, EnemyBody> bodies;
    for (const EnemyKind* kind : enemyKinds()) {
        bodies[kind] = loadEnemyBody(*kind, mContext);
    }
    mEnemyBodies = std::move(bodies);
    mColumn = vesk::loadObjModel("assets/models/rooms/column.obj", mContext);
    mCrate = vesk::loadObjModel("assets/models/rooms/crate.obj", mContext);
    const PlantMesh grown = growPlantMesh();
    mPlant = *buildPlantModel(grown, mContext);
    mPlantShadowStandIn = buildPlantShadowStandIn(grown, mContext);
    mPlantDistantMeshes = buildPlantDistantMeshes(grown, mContext);

    // Shared materials are made drawable once, not again for every object that uses them.
    ensureTextures(*mColumn->material, vesk::ProceduralTexture::Stone);
    ensureTextures(*mCrate->material, vesk::ProceduralTexture::Wood);
    ensureTextures(*mPlant->material);
    mColliders.clear();
    // Room models stay cached across loads; only the colliders, the waiting rooms and their files
    // are dropped here.
    forgetWaitingRooms();
}

const EnemyBody& RoomAssetCache::enemyBody(const EnemyKind& kind) const {
    static const EnemyBody kNone;
    // Kinds are matched by address, so a copy of one of the game's kinds finds no body and gets
    // the empty one.
    const auto body = mEnemyBodies.find(&kind);
    return body != mEnemyBodies.end() ? body->second : kNone;
}

void RoomAssetCache::forgetWaitingRooms() {
    mWaiting.clear();
    mFiles.clear();
}

namespace {

// Steps along the grid without diagonals: from (0, 0) to (2, -1) is 2 + 1 = 3, which is beyond a
// reach of 2.
int stepsBetween(GridCell a, GridCell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

} // namespace

void RoomAssetCache::prepare(const RoomMap& rooms) {
    queueCollider("column", *mColumn->geometry);
    queueCollider("plant", *mPlant->geometry);
    if (mChest && mChest->geometry) {
        queueCollider("chest", *mChest->geometry);
    }
    forgetWaitingRooms();
    std::vector<std::pair<GridCell, std::string>> nearestFirst;
    for (const auto& [cell, room] : rooms) {
        if (!room.modelPath.empty()) {
            nearestFirst.emplace_back(cell, room.modelPath);
        }
    }
    // The empty braces stand for the spawn's cell. The sort is stable, so rooms equally far away
    // keep the map's cell order.
    std::ranges::stable_sort(nearestFirst, {},
                             [](const auto& entry) { return stepsBetween(entry.first, {}); });
    std::vector<std::string> later;
    // Tells whether a nearer room already brings this model in. With one model at 1 and 4 steps,
    // the room at 4 steps is not put on the waiting list, since preparing the first covers both.
    const auto preparedNow = [&](const std::string& path) {
        return std::ranges::any_of(nearestFirst, [&](const auto& entry) {
            return entry.second == path && stepsBetween(entry.first, {}) <= kPrepareReach;
        });
    };
    for (const auto& [cell, path] : nearestFirst) {
        if (stepsBetween(cell, {}) > kPrepareReach && !preparedNow(path)) {
            mWaiting.emplace_back(cell, path);
            later.push_back(path);
        }
    }
    // The worker parses the later rooms' files while the near rooms are built here.
    mFiles.start(later);
    for (const auto& [cell, path] : nearestFirst) {
        if (stepsBetween(cell, {}) <= kPrepareReach) {
            prepareRoom(path);
            // Cooking starts with the first room, so the worker is busy while the rest load.
            mColliders.start();
        }
    }
    // Needed when no room lies within reach: the loop then never starts the cooker, and the props
    // queued above would be left waiting.
    mColliders.start();
}

void RoomAssetCache::prepareAhead(GridCell cell) {
    // The first match wins, in the list's order of distance from the spawn. Two waiting rooms may
    // share a model: once the first has taken the parsed file, isReady is false for the second,
    // and the check on mRoomModels is what lets it leave the list.
    const auto due = std::ranges::find_if(mWaiting, [&](const auto& entry) {
        return stepsBetween(entry.first, cell) <= kPrepareReach &&
               (mRoomModels.contains(entry.second) || mFiles.isReady(entry.second));
    });
    if (due == mWaiting.end()) {
        return;
    }
    // Copied out first, because erasing the entry destroys the string and invalidates the
    // iterator.
    const std::string path = due->second;
    mWaiting.erase(due);
    prepareRoom(path);
    mColliders.start();
}

void RoomAssetCache::finishPreparation() {
    // The member is emptied before the loop, which walks the old list. A room whose file is still
    // being parsed makes prepareRoom block until the worker delivers it.
    for (const auto& [cell, path] : std::exchange(mWaiting, {})) {
        prepareRoom(path);
    }
    mColliders.start();
    mColliders.wait();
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
        // The healing pool is textured but gets no collider queued, unlike garden and static
        // parts.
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
        // Parsed by the worker already, or read here when the room is needed before it got there.
        std::optional<RoomFileReader::Result> parsed = mFiles.take(path);
        // An empty optional means the file was never handed to the reader, and it is loaded below
        // on this thread. An optional holding an error means the worker tried and failed, which
        // ends the game.
        if (parsed && !*parsed) {
            vesk::fatal("Failed to load .obj file {}: {}", path, vesk::errorText(parsed->error()));
        }
        it = mRoomModels
                 .emplace(path, parsed ? vesk::buildObjModels(std::move(**parsed), mContext)
                                       : vesk::loadObjModels(path, mContext))
                 .first;
    }
    // The reference stays valid while other rooms are added, because a std::map does not move its
    // elements.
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
