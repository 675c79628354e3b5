// GameLayer: builds the renderer, then the session's world with the renderer's object pipeline; each
// frame it runs the session's tick and hands the renderer the session's scene.
#include "GameLayer.hpp"

#include "dungeon/DungeonScene.hpp"
#include "render/DeferredRenderer.hpp"
#include "render/RenderScaleController.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsMapping.hpp"

#include "rhi/VulkanContext.hpp"
#include "scene/Scene.hpp"

#include <imgui.h>

namespace mirefell {

using namespace vesk;

// Members are initialized in the order the header declares them, so the scene pointer is taken
// from the session, and the renderer built from that scene, before the session is moved into its
// member. The session must not be null.
GameLayer::GameLayer(std::shared_ptr<rhi::VulkanContext> context, std::unique_ptr<GameSession> session,
                     GameSettings settings)
    : mSettings(settings), mContext(std::move(context)), mScene(&session->dungeon()),
      mRenderer(
          std::make_unique<DeferredRenderer>(mContext, mScene->getSceneDescriptor(), mSettings.renderScale)),
      mSession(std::move(session)) {
    mSession->assemble(mRenderer->getObjectPipeline());
    if (mSettings.renderScaleAuto) {
        // The controller's own starting scale then replaces the one the renderer was built with.
        mScaleController =
            std::make_unique<RenderScaleController>(mSettings.targetFps, mSettings.renderScale);
        mRenderer->setRenderScale(mScaleController->scale());
    }
}

// Defined here, where the types behind the unique pointers are complete; the header only declares
// them.
GameLayer::~GameLayer() = default;

void GameLayer::onUpdate(float dt, const rhi::FrameInfo& frame) {
    // Runs while paused too, so the clock keeps going and the first frame after a pause is not
    // measured as one long frame.
    adaptRenderScale();
    if (mPaused) {
        mSession->hold(frame);
    } else {
        mSession->tick(dt, frame);
    }
}

void GameLayer::applySettings(const GameSettings& settings) {
    // Compared before mSettings is overwritten, as the old values are gone afterwards.
    const bool scaleChanged = settings.renderScaleAuto != mSettings.renderScaleAuto ||
                              settings.renderScale != mSettings.renderScale ||
                              settings.targetFps != mSettings.targetFps;
    mSettings = settings;
    if (scaleChanged) {
        // A new controller takes up the new target and starting scale. With the last time cleared,
        // the next frame only starts the clock, so the time spent changing settings is not fed to
        // the controller.
        mScaleController.reset();
        mLastUpdate.reset();
        if (mSettings.renderScaleAuto) {
            mScaleController =
                std::make_unique<RenderScaleController>(mSettings.targetFps, mSettings.renderScale);
            mRenderer->setRenderScale(mScaleController->scale());
        } else {
            mRenderer->setRenderScale(mSettings.renderScale);
        }
    }
    // The session gets its options on every call, even when nothing about the scale changed.
    mSession->applyOptions(sessionOptions(mSettings, std::nullopt));
}

void GameLayer::adaptRenderScale() {
    if (!mScaleController) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier time to measure from and only stores one. If the next comes 16
    // ms later, the controller gets 0.016 seconds.
    if (mLastUpdate) {
        const float seconds = std::chrono::duration<float>(now - *mLastUpdate).count();
        mRenderer->setRenderScale(mScaleController->update(seconds));
    }
    mLastUpdate = now;
}

void GameLayer::onEvent(const SDL_Event& event) {
    if (mPaused) {
        return;
    }
    mSession->onEvent(event);
}

void GameLayer::onRender(const rhi::FrameInfo& frame) {
    // The draws are collected before the renderer reads them, so the picture shows the objects as
    // this frame's update left them.
    mScene->collectDraws(mDrawList);
    mRenderer->record(frame, RenderInput{.draws = mDrawList.items(),
                                         .camera = mScene->getActiveCamera(),
                                         .lightPosition = mSession->lightPosition(),
                                         .shadowPass = true,
                                         .sparks = mSession->sparks()});
}

void GameLayer::onImGui() {
    // Joins the debug view's timing window, which the engine draws only while that view is open.
    const vk::Extent2D extent = mRenderer->getRenderExtent();
    ImGui::Begin("Frame Timings");
    ImGui::Text("Render scale %.2f: %u x %u", static_cast<double>(mRenderer->getRenderScale()), extent.width,
                extent.height);
    if (mScaleController) {
        ImGui::Text("Automatic, holding %.0f fps", static_cast<double>(mScaleController->targetFps()));
    }
    // ImGui requires End after every Begin, even when the window is collapsed.
    ImGui::End();
}

} // namespace mirefell
