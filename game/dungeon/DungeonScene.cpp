#include "dungeon/DungeonScene.hpp"

#include "actors/ChestGameObject.hpp"
#include "actors/PhysicsGameObject.hpp"
#include "dungeon/RoomRules.hpp"
#include "dungeon/SceneRemoval.hpp"

#include "core/Fatal.hpp"
#include "scene/Material.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

DungeonScene::DungeonScene(std::shared_ptr<vesk::rhi::VulkanContext> context)
    : Scene(std::move(context)), mSpawner(*this, mAssets), mStreamer(*this, mSpawner) {}

DungeonScene::~DungeonScene() {
    // Shared GPU data outlives no scene: process-wide holders would otherwise be destroyed at exit,
    // after the device they were made on.
    vesk::Material::releaseSharedResources();
}

void DungeonScene::setup(const DungeonSetup& setup) {
    mPhysics = setup.physics;
    mPlayer = setup.player;
    mSpawner.setup(setup);
    mAssets.load(setup.context, setup.chestBaseModel);
}

void DungeonScene::generateLayout(std::uint32_t seed) {
    // The seed is logged so a player can report a dungeon and anyone can replay it with --seed.
    spdlog::info("Dungeon seed: {}", seed);
    mSeed = seed;
    mSpawner.setDungeonSeed(seed);
    mMapMemory.clear();
    const auto catalogue = dungeon::listRoomCatalogue();
    if (!catalogue) {
        vesk::fatal("Could not generate the dungeon: {}", vesk::errorText(catalogue.error()));
    }
    dungeon::GeneratedLayout layout = dungeon::generateDungeonLayout(*catalogue, seed);
    dungeon::logDungeonLayout(layout);
    mRooms = std::move(layout.rooms);
    prepareRooms();
}

void DungeonScene::prepareRooms() {
    // Without setup's physics world and props there is nothing to prepare against.
    if (mPhysics == nullptr || !mAssets.isLoaded()) {
        return;
    }
    mAssets.prepare(mRooms);
}

void DungeonScene::loadRoomsAround(GridCell cell) {
    // One line for every cell the player enters: the way through the dungeon can be followed in the log.
    spdlog::info("Loading Room ({}, {})", cell.x, cell.y);
    mMapMemory.visit(cell, mRooms);
    lightRoom(cell);
    mStreamer.loadAround(mRooms, cell);
}

void DungeonScene::lightRoom(GridCell cell) {
    const auto here = mRooms.find(cell);
    const bool skylight = here != mRooms.end() && !here->second.modelPath.empty() &&
                          isOpenToSky(mAssets.roomModels(here->second.modelPath));
    mDirectionalLight.color = skylight ? glm::vec4{0.5f, 0.5f, 0.5f, 1.0f} : glm::vec4{0.0f};
    mDirectionalLight.direction = {0.0f, -1.0f, 0.0f, 1.0f};
    setDirectionalLight(mDirectionalLight);
}

ChestGameObject* DungeonScene::getChest(std::size_t index) const {
    const auto& chests = mSpawner.getChests();
    return index < chests.size() ? chests[index] : nullptr;
}

void DungeonScene::reset() {
    clear();
    mSpawner.clear();
    mStreamer.clear();
    mRooms.clear();
    mMapMemory.clear();
    mAssets.clearColliders();
}

vesk::GameObject* DungeonScene::addPhysicsObject(const vesk::GameObjectCreateInfo& info) {
    return addGameObject<PhysicsGameObject>(info);
}

bool DungeonScene::removeObject(vesk::GameObject* object) {
    return removeSceneObject(*this, object);
}

} // namespace mirefell
