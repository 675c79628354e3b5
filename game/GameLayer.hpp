#pragma once

#include "GameSettings.hpp"
#include "app/ILayer.hpp"
#include "render/Sparks.hpp"
#include "scene/PointLight.hpp"

#include <glm/glm.hpp>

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

// The game's main layer: it hands the session (the world and the game flow) its frames and keys, hangs
// the torch's light where the player holds it, and has the deferred renderer draw the session's scene.
class GameLayer : public vesk::ILayer {
public:
    // The renderer first, then the session's world built with the renderer's object pipeline. The
    // settings come from config.txt.
    GameLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, std::unique_ptr<GameSession> session,
              GameSettings settings);
    ~GameLayer() override;
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    void onEvent(const SDL_Event& event) override; // the session's game keys
    void onUpdate(float dt) override;              // the session's game flow, and the torch's light
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override;

    GameSession& getSession() const { return *mSession; }
    DeferredRenderer& getRenderer() const { return *mRenderer; }

private:
    // Moves the point light (and its shadow) and uploads it to the scene.
    void placeLight(const glm::vec3& position, float intensity);
    // Sparks for the blows that landed this update, and the flight of those already in the air.
    void followBlows(float dt);
    // render_scale=auto: hands the last frame's wall-clock time to the controller and its scale to the
    // renderer. The application's frame time is clamped (and fixed in the timedemo), so the layer
    // keeps its own clock.
    void adaptRenderScale();

    GameSettings mSettings;
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::Scene* mScene = nullptr;
    std::unique_ptr<DeferredRenderer> mRenderer;
    vesk::PointLight mPointLight;
    glm::vec3 mLightPosition{0.0f};
    glm::vec4 mTorchColor{0.0f}; // the steady torch's colour; the flame's wavering scales it
    mirefell::SparkField mSparks;
    std::unique_ptr<RenderScaleController> mScaleController; // only with render_scale=auto
    std::optional<std::chrono::steady_clock::time_point> mLastUpdate;
    // Last, so the game goes before the renderer whose pipeline its objects hold.
    std::unique_ptr<GameSession> mSession;
};

} // namespace mirefell
