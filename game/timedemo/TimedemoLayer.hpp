#pragma once

#include "timedemo/Timedemo.hpp"

#include "app/ILayer.hpp"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vesk {
class Application;
}

namespace mirefell {

class EnemyGameObject;
class GameSession;

// --timedemo: walks the player along a fixed route through the first rooms of the session's dungeon
// for a fixed number of frames, measures them, prints the summary and ends the application. The
// application's clock is fixed to the demo's step for the whole run, so the player, the enemies, the
// cameras, the sword and the physics all advance by the same times on every machine and every run of
// one seed ends with the same world, whose positions the last line sums up. Given a CSV path, it also
// writes every frame's times there and the frame-time plot beside it. It also counts the enemies that
// walked away from where they appeared: a checksum of enemies that never moved proves little.
class TimedemoLayer : public vesk::ILayer {
public:
    TimedemoLayer(vesk::Application& app, GameSession& session,
                  std::optional<std::filesystem::path> csvPath = std::nullopt);

    void onEvent(const SDL_Event& /*event*/) override {}
    // Poses the player and the camera for this frame of the demo, before the game's tick; after the
    // last frame prints the summary and asks the application to quit.
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

private:
    // The walk through the first rooms of the session's dungeon.
    void planRoute();
    void report() const;

    vesk::Application& mApp;
    GameSession& mSession;
    Timedemo mTimedemo;
    std::vector<glm::vec3> mRoutePoints;
    bool mRoutePlanned = false;
    std::optional<std::filesystem::path> mCsvPath;
    // Where each enemy was in the first frame it existed.
    std::unordered_map<const EnemyGameObject*, glm::vec3> mEnemyStarts;
};

} // namespace mirefell
