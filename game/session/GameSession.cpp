/*
 * Runs the game from one dungeon to the next: it builds the world, advances it tick by tick and
 * tears it down for a restart. The cameras and objects live in the scene, while the session keeps
 * raw pointers to the ones it steers. What happens during a tick gathers in one event list, which
 * decides victory and drives the feedback before it is handed over as the finished tick's events.
 * The player must be created first, since the cameras, sword, torch, dungeon and sky all take its
 * pointer.
 */
#include "session/GameSession.hpp"

#include "actors/ChestGameObject.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyKind.hpp"
#include "actors/SkyboxGameObject.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "actors/Torch.hpp"
#include "camera/DebugCamera.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "dungeon/DungeonScene.hpp"
#include "dungeon/RoomRules.hpp"
#include "session/GameKeys.hpp"

#include "rhi/FrameInfo.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/ICamera.hpp"
#include "scene/Material.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <numbers>
#include <random>
#include <utility>

namespace mirefell {

namespace {

// The sky plane hangs this far above the floor and spans this many times its model's size, in every
// game alike.
constexpr float kSkyHeight = 15.0f;
constexpr float kSkyScale = 30.0f;
// The player starts above the floor and settles onto it.
constexpr glm::vec3 kPlayerStart{0.0f, 5.0f, 0.0f};
constexpr float kPlayerRadius = 0.3f;
constexpr float kPlayerHeight = 1.8f;
constexpr float kEyeHeight = 1.8f;
constexpr float kNearPlane = 0.01f;
constexpr float kFarPlane = 256.0f;

// Models without a material are skipped, as they have no textures to load.
void ensureModelTextures(const std::vector<vesk::Model>& models) {
    for (const auto& model : models) {
        if (model.material) {
            model.material->loadTextures();
        }
    }
}

} // namespace

// Physics is the step that can fail with an error here, so it runs before a session exists; the
// constructor then receives a working world and has no error to report.
std::expected<std::unique_ptr<GameSession>, std::string>
GameSession::create(std::shared_ptr<vesk::rhi::VulkanContext> context, DungeonScene& dungeon,
                    SDL_Window* window, SessionOptions options) {
    auto physics = PhysicsEngine::create();
    if (!physics) {
        return std::unexpected(physics.error());
    }
    return std::make_unique<GameSession>(std::move(context), dungeon, window, options, std::move(*physics));
}

GameSession::GameSession(std::shared_ptr<vesk::rhi::VulkanContext> context, DungeonScene& dungeon,
                         SDL_Window* window, SessionOptions options, std::unique_ptr<PhysicsEngine> physics)
    : mContext(std::move(context)), mDungeon(dungeon), mWindow(window), mOptions(options),
      mPhysics(std::move(physics)) {
    // The sword's models are loaded once and serve every game of the session, while the torch,
    // chest and sky models are loaded again for each game.
    mSwordModel = vesk::loadObjModels("assets/models/sword.obj", mContext);
    mSwordUpgradeModel = vesk::loadObjModels("assets/models/sword_upgrade.obj", mContext);
}

GameSession::~GameSession() {
    // The scene outlives the session, but the bodies its objects hold must not outlive the world.
    mDungeon.reset();
}

void GameSession::assemble(std::shared_ptr<vesk::rhi::Pipeline> objectPipeline) {
    // Kept as a member because restart() builds the next game's objects with the same pipeline.
    mObjectPipeline = std::move(objectPipeline);
    createPlayerObjects();
    buildDungeon();
    addSky();
    announceWorld();
}

// Fills in only what all objects share; the caller adds transform, geometry and material where
// needed.
vesk::GameObjectCreateInfo GameSession::objectInfo(std::string name) const {
    vesk::GameObjectCreateInfo info;
    info.pipeline = mObjectPipeline;
    info.name = std::move(name);
    return info;
}

void GameSession::createPlayerObjects() {
    // Valid numbers and a material: the running world always makes this body.
    ControllerHandle controller = mPhysics->createCharacterController(
        kPlayerStart, kPlayerRadius, kPlayerHeight, mPhysics->createMaterial(0.3f, 0.3f, 0.0f));
    // Marks the body with the player's group, so that scene queries can filter on it.
    controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Player});
    mPlayer = mDungeon.addGameObject<ControllableGameObject>(objectInfo("Player"), std::move(controller),
                                                             kEyeHeight, mStatus, mEvents, mOptions.bindings);
    // The cameras come before the sword, which is given the first-person camera.
    createCameras();
    createSword();
    createTorch();
}

void GameSession::createCameras() {
    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    const float aspect = static_cast<float>(extent.width) / static_cast<float>(extent.height);
    const float fov = mOptions.fovDegrees;
    auto firstPerson =
        std::make_unique<FirstPersonCamera>(mStatus, mPlayer, mWindow, aspect, fov, kNearPlane, kFarPlane);
    auto debug = std::make_unique<DebugCamera>(mPlayer, mWindow, aspect, fov, kNearPlane, kFarPlane);
    firstPerson->setLookSettings(mOptions.look);
    firstPerson->setMotionSettings(mOptions.screenShake, mOptions.headBob);
    debug->setLookSettings(mOptions.look);
    firstPerson->setBindings(mOptions.bindings);
    debug->setBindings(mOptions.bindings);
    // The raw pointers are taken before the moves below empty the unique_ptrs; from then on the
    // scene owns the cameras.
    mFirstPersonCamera = firstPerson.get();
    mDebugCamera = debug.get();
    mDungeon.setCamera(0, std::move(firstPerson));
    mDungeon.setCamera(1, std::move(debug));
    // Slot 0 is the first-person view and slot 1 the free-flight view; onEvent() relies on the
    // same numbers. Every new game starts in slot 0.
    mDungeon.setActiveCamera(0);
    mPlayer->setFirstPersonCamera(mFirstPersonCamera);
    mPlayer->setDebugCamera(mDebugCamera);
}

void GameSession::createSword() {
    ensureModelTextures(mSwordModel);
    ensureModelTextures(mSwordUpgradeModel);
    vesk::GameObjectCreateInfo info = objectInfo("Sword");
    // Starting at the player's anchor puts the sword in place before its first update.
    info.transform.position = mPlayer->getSwordAnchor().position;
    info.transform.scale = glm::vec3{0.03f};
    info.transform.rotation = swordRestRotation();
    mSword = mDungeon.addGameObject<Sword>(info, mPlayer, *mPhysics, mFirstPersonCamera, mSwordModel,
                                           mSwordUpgradeModel, mEvents, mOptions.bindings);
}

void GameSession::createTorch() {
    mTorchModel = vesk::loadObjModels("assets/models/torch.obj", mContext);
    ensureModelTextures(mTorchModel);
    vesk::GameObjectCreateInfo info = objectInfo("torch");
    info.transform.position = mPlayer->getLightAnchor().position;
    info.shaderFlag = 0;
    mTorch = mDungeon.addGameObject<Torch>(info, mPlayer, mTorchModel, mOptions.torchFlicker);
}

void GameSession::buildDungeon() {
    mChestBaseModel = vesk::loadObjModel("assets/models/chest_base.obj", mContext);
    mChestTopModel = vesk::loadObjModel("assets/models/chest_top.obj", mContext);
    PhysicsMaterial* enemyMaterial = mPhysics->createMaterial(0.6f, 0.6f, 0.0f);
    PhysicsMaterial* propMaterial = mPhysics->createMaterial(0.5f, 0.5f, 0.5f);
    // The scene needs these handles before it can create anything, so setup comes first, then the
    // layout, then the rooms cut from it. The event list is passed by address, which is why
    // mEvents must stay the same object for the whole session.
    mDungeon.setup({.context = mContext,
                    .pipeline = mObjectPipeline,
                    .physics = mPhysics.get(),
                    .player = mPlayer,
                    .events = &mEvents,
                    .propMaterial = propMaterial,
                    .enemyMaterial = enemyMaterial,
                    .chestBaseModel = *mChestBaseModel,
                    .chestTopModel = *mChestTopModel});
    mDungeon.generateLayout(nextDungeonSeed());
    mDungeon.loadRoomsAround({0, 0});
}

void GameSession::addSky() {
    mSkyModel = vesk::loadObjModel("assets/models/skyplane.obj", mContext);
    if (mSkyModel->material) {
        mSkyModel->material->loadTextures();
    }
    vesk::GameObjectCreateInfo info = objectInfo("Skybox");
    info.transform.position = {0.0f, kSkyHeight, 0.0f};
    info.transform.scale = glm::vec3{kSkyScale};
    // Turned half a circle about Z, the plane faces down onto the dungeon.
    info.transform.rotation = glm::angleAxis(std::numbers::pi_v<float>, glm::vec3{0.0f, 0.0f, 1.0f});
    info.geometry = mSkyModel->geometry;
    info.material = mSkyModel->material;
    mDungeon.addGameObject<SkyboxGameObject>(info, mPlayer);
}

void GameSession::announceWorld() const {
    // One line that says the world can be played, for scripts and players reading the log alike.
    spdlog::info("World ready: seed {}, {} rooms", mDungeon.getSeed(), mDungeon.getRooms().size());
}

// The counter goes up after it is read, so the first game gets the given seed itself: with seed 7
// the games use 7, 8 and 9. Without a seed every call draws a fresh random number.
std::uint32_t GameSession::nextDungeonSeed() {
    const std::uint32_t game = mGamesStarted++;
    if (mOptions.seed) {
        return *mOptions.seed + game; // wraps past 2^32 - 1, as a seed may
    }
    return std::random_device{}();
}

// Replaces any earlier listener; an empty function turns the reports off.
void GameSession::setRoomsPlacedListener(std::function<void(double milliseconds)> listener) {
    mRoomsPlaced = std::move(listener);
}

void GameSession::tick(float dt, const vesk::rhi::FrameInfo& frame) {
    // Read before anything can end the game, so the tally still counts the tick in which the end
    // comes as a running one.
    const bool wasRunning = !mStatus.ended();
    // Before assemble() there is no player: nothing moves, but the events are still handed over
    // below.
    if (mPlayer != nullptr) {
        moveObjects(dt, frame);
        // Victory is settled before the check below, so the winning tick already skips physics,
        // the removal of the dead and the sparks. The feedback call after it still logs and
        // punches for the final blow.
        applyOutcomes();
        mFeedback.react(mEvents, mFirstPersonCamera);
        // Once the game is lost or won the world stands still: only the player's view and the end
        // screen go on.
        if (!mStatus.ended()) {
            mPhysics->advanceSimulation(dt);
            mDungeon.removeDeadEnemies();
            placeRoomsAroundPlayer();
            // Uses the cell that placeRoomsAroundPlayer() has just brought up to date.
            mDungeon.prepareRoomsAhead({mLastCell.x, mLastCell.y});
            placeLight();
            const vesk::ICamera* camera = mDungeon.getActiveCamera();
            // The sparks fly back towards the one who struck, against the view.
            const glm::vec3 back = camera != nullptr ? -camera->getBasis()[0] : glm::vec3{0.0f, 1.0f, 0.0f};
            // Sparks advance only here, so those in the air hang still once the game has ended.
            mFeedback.spark(mEvents, back, dt);
        }
    }
    // Empties mEvents in place, so the objects that were given it keep writing to the same list.
    // Whatever is reported between ticks lands in the next tick's events.
    mTickEvents = std::exchange(mEvents, {});
    // The game clock is this tick's time: a paused game does not tick, so it does not count.
    mTally.addTick(mTickEvents, dt, wasRunning, mStatus.playerHealth);
}

RunSummary GameSession::runSummary() const {
    return mTally.summary(static_cast<std::int32_t>(mDungeon.getMapMemory().getVisited().size()),
                          static_cast<std::int32_t>(mDungeon.getRooms().size()), mDungeon.getSeed());
}

// Clearing the finished events keeps readers from reacting to the last tick again in every paused
// frame. The pending list mEvents is left alone and goes out with the next tick.
void GameSession::hold(const vesk::rhi::FrameInfo& frame) {
    mDungeon.writeCameraUniform(frame.frameIndex);
    mTickEvents.clear();
}

void GameSession::applyOptions(const SessionOptions& options) {
    // Saved first because the assignment below overwrites the whole struct, seed included. The
    // assignment also changes the bindings in place, so references to them stay valid.
    const std::optional<std::uint32_t> seed = mOptions.seed;
    mOptions = options;
    mOptions.seed = seed;
    // The casts give both pointers one type, which the braced list needs. They are null until
    // assemble(); createCameras() then reads the stored options instead.
    for (FollowCamera* camera :
         {static_cast<FollowCamera*>(mFirstPersonCamera), static_cast<FollowCamera*>(mDebugCamera)}) {
        if (camera != nullptr) {
            camera->setFov(options.fovDegrees);
            camera->setLookSettings(options.look);
        }
    }
    if (mFirstPersonCamera != nullptr) {
        mFirstPersonCamera->setMotionSettings(options.screenShake, options.headBob);
    }
    if (mTorch != nullptr) {
        mTorch->setFlicker(options.torchFlicker);
    }
}

void GameSession::moveObjects(float dt, const vesk::rhi::FrameInfo& frame) {
    // The player moves first, so the camera and everything that follows it see its new position.
    mPlayer->onUpdate(dt, frame);
    // After the player and before the other objects, so those that follow the view use this
    // frame's direction and not the last one's.
    if (vesk::ICamera* camera = mDungeon.getActiveCamera()) {
        camera->onUpdate(dt);
    }
    mDungeon.writeCameraUniform(frame.frameIndex);
    for (const auto& object : mDungeon.getObjects()) {
        // The player has already moved above; a second update would apply dt twice.
        if (object.get() != mPlayer) {
            object->onUpdate(dt, frame);
        }
    }
}

void GameSession::applyOutcomes() {
    // The search is finished before GameEnded is appended, so the list never grows while it is
    // being walked.
    const bool won = std::ranges::any_of(mEvents, [](const GameEvent& event) {
        const auto* death = std::get_if<EnemyDied>(&event);
        return death != nullptr && death->kind != nullptr && death->kind->deathWinsGame;
    });
    // The flag lets GameEnded be reported once per win, even if another such death follows.
    if (won && !mStatus.victory) {
        mStatus.victory = true;
        mEvents.emplace_back(GameEnded{.victory = true});
    }
}

void GameSession::placeLight() {
    if (mTorch == nullptr) {
        return;
    }
    mLightPosition = mTorch->getLightPosition();
    mDungeon.setPointLight(mTorch->getLight());
}

void GameSession::placeRoomsAroundPlayer() {
    const glm::ivec2 cell = cellOfPosition(mPlayer->getPosition(), mDungeon.getRoomSize());
    // Rooms are placed only on a change of cell, so walking about inside one costs just this
    // comparison.
    if (cell == mLastCell) {
        return;
    }
    mLastCell = cell;
    // A cell change happens inside one frame, so its time is a stall the player would see.
    const auto start = std::chrono::steady_clock::now();
    mDungeon.loadRoomsAround({cell.x, cell.y});
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    spdlog::debug("Rooms around ({}, {}) placed in {:.1f} ms", cell.x, cell.y, milliseconds);
    if (mRoomsPlaced) {
        mRoomsPlaced(milliseconds);
    }
}

void GameSession::onEvent(const SDL_Event& event) {
    if (mPlayer == nullptr) {
        return;
    }
    const std::optional<Action> action = pressedAction(event, mOptions.bindings, mStatus.ended());
    // Confirm does nothing while the game runs, so a stray press cannot throw away a game in
    // progress.
    if (action == Action::Confirm && mStatus.ended()) {
        spdlog::info("restart");
        restart();
    } else if (action == Action::Interact) {
        ChestGameObject* chest = mDungeon.getChest(0);
        // There may be no chest at this index, and one that cannot be opened must not upgrade the
        // sword.
        if (chest != nullptr && chest->canOpen()) {
            chest->open();
            mSword->upgrade();
        }
    }
    // The developer's keys are fixed, but a key the player bound to an action is theirs.
    if (event.type != SDL_EVENT_KEY_DOWN || action) {
        return;
    }
    switch (event.key.key) {
    case SDLK_I:
        // Status, player and active camera switch together; changing one alone would leave the
        // view and the controls in different modes.
        mStatus.freeFly = !mStatus.freeFly;
        mPlayer->setFreeFly(mStatus.freeFly);
        mDungeon.setActiveCamera(mStatus.freeFly ? 1 : 0);
        break;
    case SDLK_O:
        mStatus.viewToggle = !mStatus.viewToggle;
        mDungeon.setViewToggle(mStatus.viewToggle);
        break;
    default:
        break;
    }
}

void GameSession::restart() {
    // Every body of the old game goes with its object, then the world is built anew.
    mDungeon.reset();
    // Only after the scene is emptied: the old objects hold bodies of the world that is rebuilt
    // here.
    mPhysics->rebuild();
    createPlayerObjects();
    buildDungeon();
    addSky();
    // The status is reset in place, not replaced, because the cameras and player were given this
    // same object.
    resetForNewGame(mStatus);
    mTally = {};
    announceWorld();
}

} // namespace mirefell
