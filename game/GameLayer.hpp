#pragma once

#include "GameSettings.hpp"
#include "app/ILayer.hpp"
#include "scene/DrawList.hpp"

#include <chrono>
#include <memory>
#include <optional>

namespace vesk {
class Scene;
namespace rhi {
class VulkanContext;
} // namespace rhi
} // namespace vesk

namespace mirefell {

class DeferredRenderer;
class GameSession;
class RenderScaleController;

// The game's main layer: it hands the session (the world and the game flow) its keys and runs the
// session's tick every frame, then has the deferred renderer draw the session's scene.
class GameLayer : public vesk::ILayer {
public:
    // The renderer first, then the session's world built with the renderer's object pipeline. The
    // settings come from config.txt.
    GameLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, std::unique_ptr<GameSession> session,
              GameSettings settings);
    ~GameLayer() override;
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    void onEvent(const SDL_Event& event) override;                       // the session's game keys
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override; // the session's tick
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override;

    GameSession& getSession() const { return *mSession; }
    // Paused, each frame holds the world (GameSession::hold) instead of ticking it, and the game keys
    // go nowhere; the frozen picture is still drawn, so a setting's change shows behind a menu.
    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }
    // The player's settings changed during play: the renderer's scale and the session's objects.
    void applySettings(const GameSettings& settings);
    DeferredRenderer& getRenderer() const { return *mRenderer; }

private:
    // render_scale=auto: hands the last frame's wall-clock time to the controller and its scale to the
    // renderer. The application's frame time is clamped (and fixed in the timedemo), so the layer
    // keeps its own clock.
    void adaptRenderScale();

    GameSettings mSettings;
    bool mPaused = false;
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::Scene* mScene = nullptr;
    std::unique_ptr<DeferredRenderer> mRenderer;
    vesk::DrawList mDrawList;                                // refilled by the session's objects every frame
    std::unique_ptr<RenderScaleController> mScaleController; // only with render_scale=auto
    std::optional<std::chrono::steady_clock::time_point> mLastUpdate;
    // Last, so the game goes before the renderer whose pipeline its objects hold.
    std::unique_ptr<GameSession> mSession;
};

} // namespace mirefell
