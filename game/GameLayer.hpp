#pragma once

#include "GameSettings.hpp"
#include "LaunchOptions.hpp"
#include "app/ILayer.hpp"
#include "physics/PhysicsEngine.hpp"
#include "scene/GameObject.hpp"
#include "scene/Model.hpp"
#include "scene/PointLight.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vesk {
class Scene;
namespace rhi {
class VulkanContext;
} // namespace rhi
} // namespace vesk

class DeferredRenderer;
class DungeonScene;
class Timedemo;
class ControllableGameObject;
class Sword;
class FirstPersonCamera;
class DebugCamera;

// The game's main layer. It draws the world through its deferred renderer (render/DeferredRenderer)
// and, on its game side (GameLayerWorld.cpp), builds the world and runs the game flow.
class GameLayer : public vesk::ILayer {
public:
    // The game as `main` starts it; the options choose the seed and the run mode, the settings come
    // from config.txt.
    explicit GameLayer(LaunchOptions options = {}, GameSettings settings = {});
    // The renderer on a given context and scene; `buildWorld` false leaves the scene to the caller
    // (tests and benchmarks stage their own objects).
    GameLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, vesk::Scene* scene, bool buildWorld,
              LaunchOptions options = {}, GameSettings settings = {});
    ~GameLayer() override;
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    void onEvent(const SDL_Event& event) override; // game keys (world side)
    void onUpdate(float dt) override;              // game flow (world side)
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override;

    // The game's physics world; tests count its actors.
    const PhysicsEngine& getPhysics() const { return mPhysics; }

private:
    // ---- world side: GameLayerWorld.cpp ----
    // Constructor step before the GPU resources: physics world, sword models.
    void startWorld();
    // Constructor step after the GPU resources: player, cameras, sword, torch, dungeon, sky.
    void assembleWorld();
    void createPlayerObjects();
    void restart();
    // The seed of the next game: --seed N gives N, then N + 1 for each restart; otherwise the
    // operating system's random source.
    std::uint32_t nextDungeonSeed();
    void storeObjectTemplate();
    // Enemy and chest models, physics materials, dungeon set-up, layout and the first rooms.
    void buildDungeon();
    void addSky(float scale);
    // Logs that the world is built and can be played.
    void announceWorld() const;

    // ---- timedemo: GameLayerTimedemo.cpp ----
    // Lays the fixed route through the first rooms of the dungeon.
    void startTimedemo();
    // Poses the player for this frame of the demo and returns the fixed time step; after the last
    // frame prints the summary and asks the application to quit.
    float stepTimedemo();

    LaunchOptions mOptions;
    GameSettings mSettings;
    std::uint32_t mGamesStarted = 0;
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::Scene* mScene = nullptr;

    // Draws the scene every frame; built before the world, whose objects use its object pipeline.
    std::unique_ptr<DeferredRenderer> mRenderer;
    // The torch's light, moved with the player by the world side and uploaded to the scene.
    vesk::PointLight mPointLight;
    glm::vec3 mLightPosition{0.0f};

    // ---- world members (game flow; owned by GameLayerWorld.cpp) ----
    // The physics world (a PhysicsEngine by value), the sword, sword-upgrade, enemy, chest and sky
    // models and the torch model list are declared here by the world side together with its includes.
    PhysicsEngine mPhysics;
    std::vector<vesk::Model> mSwordModel;
    std::vector<vesk::Model> mSwordUpgradeModel;
    std::optional<vesk::Model> mEnemyModel;
    std::optional<vesk::Model> mChestBaseModel;
    std::optional<vesk::Model> mChestTopModel;
    std::optional<vesk::Model> mSkyModel;
    std::vector<vesk::Model> mTorchModel;
    DungeonScene* mDungeon = nullptr;
    ControllableGameObject* mPlayer = nullptr;
    Sword* mSword = nullptr;
    FirstPersonCamera* mFirstPersonCamera = nullptr;
    DebugCamera* mDebugCamera = nullptr;
    std::array<std::int32_t, 2> mLastCell{0, 0};
    vesk::GameObjectCreateInfo mObjectTemplate;

    std::unique_ptr<Timedemo> mTimedemo;
    std::vector<glm::vec3> mTimedemoPoints;
};
