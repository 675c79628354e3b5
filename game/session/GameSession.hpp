#pragma once

#include "camera/CameraMath.hpp"
#include "controls/Bindings.hpp"
#include "flow/GameEvents.hpp"
#include "flow/GameStatus.hpp"
#include "physics/PhysicsEngine.hpp"
#include "records/RunTally.hpp"
#include "session/FightFeedback.hpp"

#include "scene/GameObject.hpp"
#include "scene/Model.hpp"

#include <SDL3/SDL_events.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;

namespace vesk::rhi {
class VulkanContext;
class Pipeline;
struct FrameInfo;
} // namespace vesk::rhi

namespace mirefell {

class DungeonScene;
class ControllableGameObject;
class Sword;
class Torch;
class FirstPersonCamera;
class DebugCamera;

// How a session starts its games.
struct SessionOptions {
    // The first game's dungeon, then one more for each restart; none asks the operating system's
    // random source for every game.
    std::optional<std::uint32_t> seed;
    // The player's settings, handed over by sessionOptions() (settings/SettingsMapping.hpp): no default
    // here, the settings table holds them.
    float fovDegrees;  // vertical field of view, both cameras
    float screenShake; // share of the first-person camera's shake and punch, [0, 1]
    bool headBob;      // the first-person view bobs with the footsteps
    bool torchFlicker; // off: a steady torch (torch_flicker=false)
    LookSettings look; // both cameras: sensitivity, inverted axes, the stick's rate
    Bindings bindings; // the session's own: its objects read these, the Controls screen edits them
};

// One sitting at the game: the physics world, the models the player's objects are made of, the player,
// cameras, sword and torch, the dungeon's set-up, the game's status and the flow from one game to the
// next (the world advances while the game runs, Enter after its end builds the next one). The scene
// it plays in belongs to the application; the session fills it, and its tick is the one place that
// says in which order a frame's game work happens. What happened in a tick is its list of events.
class GameSession {
public:
    // Starts the physics world, then makes the session: the error says why the game cannot start.
    // `window` is where the cameras capture the mouse (none in tests).
    static std::expected<std::unique_ptr<GameSession>, std::string>
    create(std::shared_ptr<vesk::rhi::VulkanContext> context, DungeonScene& dungeon, SDL_Window* window,
           SessionOptions options);
    // Plays in the running `physics` world and loads the sword's models: what the world needs before any
    // object exists.
    GameSession(std::shared_ptr<vesk::rhi::VulkanContext> context, DungeonScene& dungeon, SDL_Window* window,
                SessionOptions options, std::unique_ptr<PhysicsEngine> physics);
    // Empties the dungeon first: its objects hold bodies of this session's world.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the first game's world, its objects drawn with `objectPipeline`: player, cameras, sword,
    // torch, dungeon and its first rooms, sky.
    void assemble(std::shared_ptr<vesk::rhi::Pipeline> objectPipeline);

    // One frame of the game, in this order: the player, the active camera (which writes `frame`'s
    // camera uniform), every other object (sword, torch, enemies, chests, pools, crates), what their
    // events decide (victory, the fight's feedback), then, while the game runs, the physics step, the
    // dead enemies leaving, the rooms following the player and the torch's light. Afterwards events()
    // holds everything reported since the last tick, this tick's objects included.
    void tick(float dt, const vesk::rhi::FrameInfo& frame);
    // A frame of the paused game in place of a tick: nothing moves and nothing happens (events() is
    // empty), only the camera's uniform is written again, so a changed field of view shows in the
    // frozen picture.
    void hold(const vesk::rhi::FrameInfo& frame);
    // The player's settings changed during play: the cameras and the torch take them at once. The
    // seed stays the session's.
    void applyOptions(const SessionOptions& options);
    // The game's actions through the bindings: Interact (E) opens the first chest, Confirm (Enter) after
    // the end plays again; and the developer's fixed keys: I switches free flight, O the view toggle.
    void onEvent(const SDL_Event& event);
    // The next game in a new dungeon, at full health.
    void restart();

    // Told how long placing the rooms took each time the player enters another cell.
    void setRoomsPlacedListener(std::function<void(double milliseconds)> listener);

    // The keys and buttons of every action. Whoever reads input holds this reference, so a rebinding
    // takes effect at once, in every game of the session.
    Bindings& bindings() { return mOptions.bindings; }
    const Bindings& bindings() const { return mOptions.bindings; }
    GameStatus& status() { return mStatus; }
    const GameStatus& status() const { return mStatus; }
    DungeonScene& dungeon() const { return mDungeon; }
    // The current game's player, first-person camera and sword; a restart replaces them.
    ControllableGameObject* player() const { return mPlayer; }
    FirstPersonCamera* firstPersonCamera() const { return mFirstPersonCamera; }
    const Sword* sword() const { return mSword; }
    // Where the torch's light hangs: placed by the last tick, in the flame as the torch held it then.
    glm::vec3 lightPosition() const { return mLightPosition; }
    // The last tick's events, in the order they happened (the input's before the objects').
    const GameEvents& events() const { return mTickEvents; }
    // The sparks in flight, for the renderer.
    std::span<const Spark> sparks() const { return mFeedback.sparks(); }
    const PhysicsEngine& physics() const { return *mPhysics; }
    // The current game's tally, which every tick adds to; a restart starts a new one.
    const RunTally& tally() const { return mTally; }
    // The current game's summary so far: the tally with the rooms seen and the seed.
    RunSummary runSummary() const;

private:
    // The player, the camera and every other object, as one frame moves them.
    void moveObjects(float dt, const vesk::rhi::FrameInfo& frame);
    // What this tick's events decide for the game: a death that wins it.
    void applyOutcomes();
    // The torch's light (and its shadow) where the flame hangs after this tick's moves.
    void placeLight();
    void createPlayerObjects();
    void createCameras();
    void createSword();
    void createTorch();
    // Chest models, physics materials, dungeon set-up, layout and the first rooms.
    void buildDungeon();
    void addSky();
    // The seed of the next game (see SessionOptions::seed).
    std::uint32_t nextDungeonSeed();
    vesk::GameObjectCreateInfo objectInfo(std::string name) const;
    // Logs that the world is built and can be played.
    void announceWorld() const;
    void placeRoomsAroundPlayer();

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    DungeonScene& mDungeon;
    SDL_Window* mWindow;
    SessionOptions mOptions;
    std::shared_ptr<vesk::rhi::Pipeline> mObjectPipeline;
    std::uint32_t mGamesStarted = 0;
    GameStatus mStatus;
    std::unique_ptr<PhysicsEngine> mPhysics;
    std::vector<vesk::Model> mSwordModel;
    std::vector<vesk::Model> mSwordUpgradeModel;
    std::vector<vesk::Model> mTorchModel;
    std::optional<vesk::Model> mChestBaseModel;
    std::optional<vesk::Model> mChestTopModel;
    std::optional<vesk::Model> mSkyModel;
    ControllableGameObject* mPlayer = nullptr;
    Sword* mSword = nullptr;
    Torch* mTorch = nullptr;
    // What the objects report, from the last tick on; the tick hands it over as mTickEvents.
    GameEvents mEvents;
    GameEvents mTickEvents;
    FightFeedback mFeedback;
    RunTally mTally;
    glm::vec3 mLightPosition{0.0f};
    FirstPersonCamera* mFirstPersonCamera = nullptr;
    DebugCamera* mDebugCamera = nullptr;
    glm::ivec2 mLastCell{0, 0};
    std::function<void(double)> mRoomsPlaced;
};

} // namespace mirefell
