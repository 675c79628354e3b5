// GameLayer, world side: builds the world (physics, player, cameras, sword, torch, dungeon, sky),
// advances it every frame while the game runs, handles the game keys and restarts after the end.
#include "GameLayer.hpp"

#include "GameKeys.hpp"
#include "GameState.hpp"
#include "Timedemo.hpp"
#include "actors/ChestGameObject.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/SkyboxGameObject.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "actors/Torch.hpp"
#include "camera/DebugCamera.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "dungeon/DungeonScene.hpp"
#include "dungeon/RoomRules.hpp"
#include "render/DeferredRenderer.hpp"

#include "app/Application.hpp"
#include "app/Fatal.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Material.hpp"
#include "scene/Model.hpp"

#include <chrono>
#include <numbers>
#include <random>

namespace {

// Models without a material are skipped. Each restart passes the same sword models through here
// again, so loadTextures has to bear repeated calls on one material.
void ensureModelTextures(const std::vector<vesk::Model>& models) {
    for (const auto& model : models) {
        if (model.material) {
            model.material->loadTextures();
        }
    }
}

} // namespace

// Does the work that is needed once: restart reuses the sword models loaded here. It has to run
// before assembleWorld, which creates objects from both the physics world and these models.
void GameLayer::startWorld() {
    if (!mPhysics.init()) {
        spdlog::error("Physics Engine could not be crated");
    }
    mSwordModel = vesk::loadObjModels("assets/models/sword.obj", mContext);
    mSwordUpgradeModel = vesk::loadObjModels("assets/models/sword_upgrade.obj", mContext);
}

// The order matters: the template holds the pipeline that the player's objects copy, and the
// dungeon's setup takes the player and the physics world. A scene of another type ends in a fatal
// error, since everything after the cast works on the dungeon.
void GameLayer::assembleWorld() {
    mDungeon = dynamic_cast<DungeonScene*>(mScene);
    if (mDungeon == nullptr) {
        vesk::fatal("The game layer needs the dungeon scene");
    }
    storeObjectTemplate();
    createPlayerObjects();
    buildDungeon();
    addSky(30.0f);
    announceWorld();
}

// Starts again from default values, so nothing set for an earlier object carries over, and then
// takes the renderer's pipeline. Callers copy the template and change the copy.
void GameLayer::storeObjectTemplate() {
    mObjectTemplate = vesk::GameObjectCreateInfo{};
    mObjectTemplate.pipeline = mRenderer->getObjectPipeline();
}

// Builds the controller, player, cameras, sword and torch in that order, because each is handed
// pointers to the ones before it. Both assembleWorld and restart call it, and each call replaces
// the pointers kept in mPlayer, mSword and the two camera members.
void GameLayer::createPlayerObjects() {
    // The player starts above the floor and settles onto it.
    CharacterController* controller = mPhysics.createCharacterController(
        {0.0f, 5.0f, 0.0f}, 0.3f, 1.8f, mPhysics.createMaterial(0.3f, 0.3f, 0.0f));
    // Without a controller the group is not set, but the player is still created and receives the
    // null pointer.
    if (controller != nullptr) {
        controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Player});
    }
    vesk::GameObjectCreateInfo playerInfo = mObjectTemplate;
    playerInfo.name = "Player";
    mPlayer = mScene->addGameObject<ControllableGameObject>(playerInfo, controller, 1.8f);

    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    // Both sides are converted before dividing; in whole numbers 1920 / 1080 would give 1 instead
    // of about 1.78.
    const float aspect = static_cast<float>(extent.width) / static_cast<float>(extent.height);
    // Without a running application the cameras get a null window.
    SDL_Window* window =
        vesk::Application::get() != nullptr ? vesk::Application::get()->getNativeWindow() : nullptr;
    const float fov = mSettings.fovDegrees;
    auto firstPerson = std::make_unique<FirstPersonCamera>(mPlayer, window, aspect, fov, 0.01f, 256.0f);
    auto debug = std::make_unique<DebugCamera>(mPlayer, window, aspect, fov, 0.01f, 256.0f);
    firstPerson->setSensitivity(mSettings.mouseSensitivity);
    debug->setSensitivity(mSettings.mouseSensitivity);
    // The plain pointers are taken before the moves below empty the unique pointers. From then on
    // the scene owns the cameras, and these pointers are valid only as long as it keeps them.
    mFirstPersonCamera = firstPerson.get();
    mDebugCamera = debug.get();
    mScene->setCamera(0, std::move(firstPerson));
    mScene->setCamera(1, std::move(debug));
    mScene->setActiveCamera(0);
    mPlayer->setFirstPersonCamera(mFirstPersonCamera);
    mPlayer->setDebugCamera(mDebugCamera);

    ensureModelTextures(mSwordModel);
    ensureModelTextures(mSwordUpgradeModel);
    vesk::GameObjectCreateInfo swordInfo = mObjectTemplate;
    swordInfo.name = "Sword";
    swordInfo.transform.position = mPlayer->getSwordAnchor().position;
    swordInfo.transform.scale = glm::vec3{0.03f};
    swordInfo.transform.rotation = swordRestRotation();
    mSword = mScene->addGameObject<Sword>(swordInfo, mPlayer, &mPhysics, mFirstPersonCamera, mSwordModel,
                                          mSwordUpgradeModel);

    // Loaded on each call, unlike the sword models.
    mTorchModel = vesk::loadObjModels("assets/models/torch.obj", mContext);
    ensureModelTextures(mTorchModel);
    vesk::GameObjectCreateInfo torchInfo = mObjectTemplate;
    torchInfo.name = "torch";
    torchInfo.transform.position = mPlayer->getLightAnchor().position;
    torchInfo.shaderFlag = 0;
    mScene->addGameObject<Torch>(torchInfo, mPlayer, mTorchModel);
}

// Gives the dungeon its models, materials and player, then a layout, then the rooms around the
// start. Setup has to come first and the layout before any rooms are placed from it.
void GameLayer::buildDungeon() {
    mEnemyModel = vesk::loadObjModel("assets/models/rooms/enemy.obj", mContext);
    mChestBaseModel = vesk::loadObjModel("assets/models/chest_base.obj", mContext);
    mChestTopModel = vesk::loadObjModel("assets/models/chest_top.obj", mContext);
    // The materials are made anew for each game, because restart initializes the physics world
    // again before it gets here.
    PhysicsMaterial* enemyMaterial = mPhysics.createMaterial(0.6f, 0.6f, 0.0f);
    PhysicsMaterial* propMaterial = mPhysics.createMaterial(0.5f, 0.5f, 0.5f);
    mDungeon->setup(mContext, mRenderer->getObjectPipeline(), &mPhysics, mPlayer, propMaterial, enemyMaterial,
                    *mEnemyModel, *mChestBaseModel, *mChestTopModel);
    // Each call to nextDungeonSeed counts as one game started, so it is made once per build.
    mDungeon->generateLayout(nextDungeonSeed());
    // Cell (0, 0) is where the player starts, at x and z of 0. Placing its rooms now means there
    // is a dungeon to stand in before the first update.
    mDungeon->loadRoomsAround({0, 0});
}

void GameLayer::announceWorld() const {
    // One line that says the world can be played, for scripts and players reading the log alike.
    spdlog::info("World ready: seed {}, {} rooms", mDungeon->getSeed(), mDungeon->getRooms().size());
}

// Hangs one textured plane at a height of 15, with the given scale on all three axes. The plane's
// object is given the player as well.
void GameLayer::addSky(float scale) {
    storeObjectTemplate();
    mSkyModel = vesk::loadObjModel("assets/models/skyplane.obj", mContext);
    // A model may come without a material; then there are no textures to load and the object gets
    // a null material.
    if (mSkyModel->material) {
        mSkyModel->material->loadTextures();
    }
    vesk::GameObjectCreateInfo info = mObjectTemplate;
    info.name = "Skybox";
    info.transform.position = {0.0f, 15.0f, 0.0f};
    info.transform.scale = glm::vec3{scale};
    // Turned half a circle about Z, the plane faces down onto the dungeon.
    info.transform.rotation = glm::angleAxis(std::numbers::pi_v<float>, glm::vec3{0.0f, 0.0f, 1.0f});
    info.geometry = mSkyModel->geometry;
    info.material = mSkyModel->material;
    mScene->addGameObject<SkyboxGameObject>(info, mPlayer);
}

// Runs one frame of the world: light, physics, dead enemies, then rooms if the player has entered
// another cell. In a timedemo the measured time step is replaced by the fixed one, so the
// simulation advances equally on fast and slow machines.
void GameLayer::onUpdate(float dt) {
    if (mTimedemo) {
        dt = stepTimedemo();
    }
    // Checked after the timedemo step, so a timedemo goes on counting frames and can finish even
    // when the game has ended. Otherwise the world stands still until a restart.
    if (gGameOver || gVictory || mDungeon == nullptr) {
        return;
    }
    // The light is placed from the player's position before this frame's physics step.
    const vesk::Transform anchor = mPlayer->getLightAnchor();
    mLightPosition = anchor.position;
    mPointLight.position = glm::vec4{anchor.position, 1.0f};
    mDungeon->setPointLight(mPointLight);

    mPhysics.advanceSimulation(dt);
    // Follows the step, so enemies that are dead after it are gone before any new rooms are
    // placed.
    mDungeon->removeDeadEnemies();

    const glm::ivec2 cell = cellOfPosition(mPlayer->getPosition(), mDungeon->getRoomSize());
    // Rooms are placed only when the cell changes: walking from (0, 0) into (1, 0) does it once,
    // and further steps inside (1, 0) do nothing.
    if (cell.x != mLastCell[0] || cell.y != mLastCell[1]) {
        mLastCell = {cell.x, cell.y};
        // A cell change happens inside one frame, so its time is a stall the player would see.
        const auto start = std::chrono::steady_clock::now();
        mDungeon->loadRoomsAround({cell.x, cell.y});
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        spdlog::debug("Rooms around ({}, {}) placed in {:.1f} ms", cell.x, cell.y, milliseconds);
        if (mTimedemo) {
            mTimedemo->recordCellChange(milliseconds);
        }
    }
}

// Handles one key press at a time; whether the game has ended is passed along when the event is
// turned into a key. Before the dungeon exists, keys are dropped.
void GameLayer::onEvent(const SDL_Event& event) {
    const std::optional<SDL_Keycode> pressed = gameKeyOf(event, gGameOver || gVictory);
    if (!pressed || mDungeon == nullptr) {
        return;
    }
    const SDL_Keycode key = *pressed;
    // After the restart the switch below still runs, but Return matches none of its cases.
    if ((gGameOver || gVictory) && key == SDLK_RETURN) {
        spdlog::info("restart");
        restart();
    }
    switch (key) {
    case SDLK_E: {
        ChestGameObject* chest = mDungeon->getChest(0);
        // The upgrade goes with the opening: without a chest, or with one that cannot be opened,
        // the key does nothing.
        if (chest != nullptr && chest->canOpen()) {
            chest->open();
            mSword->upgrade();
        }
        break;
    }
    case SDLK_I:
        // The player's movement and the active camera are both set from the one flag, so they
        // cannot disagree after a key press.
        gFreeFly = !gFreeFly;
        mPlayer->setFreeFly(gFreeFly);
        mDungeon->setActiveCamera(gFreeFly ? 1 : 0);
        break;
    case SDLK_O:
        gViewToggle = !gViewToggle;
        mDungeon->setViewToggle(gViewToggle);
        break;
    default:
        break;
    }
}

// Picks the seed for the next game and counts the game, whichever seed is chosen. A configured
// seed wins even in a timedemo; a timedemo without one gets the same dungeon each time, and a
// normal game a random one.
std::uint32_t GameLayer::nextDungeonSeed() {
    const std::uint32_t game = mGamesStarted++;
    if (mOptions.timedemo && !mOptions.seed) {
        return Timedemo::kSeed;
    }
    if (mOptions.seed) {
        // Adding the count gives each restart a new but repeatable dungeon: with seed 7, count 0
        // gives 7 and count 1 gives 8.
        return *mOptions.seed + game; // wraps past 2^32 - 1, as a seed may
    }
    return std::random_device{}();
}

// Tears the old world down and builds the next in the same order as assembleWorld. The dungeon is
// reset first, while the physics objects it refers to still exist, and physics is initialized
// before the player because the controller and materials come from it. The end-of-game state is
// cleared once the new world is in place.
void GameLayer::restart() {
    mDungeon->reset();
    // The old physics world goes as a whole; the dungeon no longer points into it.
    mPhysics.init();
    storeObjectTemplate();
    createPlayerObjects();
    buildDungeon();
    addSky(10.0f);
    resetGameState();
    announceWorld();
}
