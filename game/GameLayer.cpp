// GameLayer: builds the renderer, then the session's world with the renderer's object pipeline; each
// frame it lets the session play, hangs the torch's light and hands the renderer the session's scene.
#include "GameLayer.hpp"

#include "dungeon/DungeonScene.hpp"
#include "flow/GameStatus.hpp"
#include "render/DeferredRenderer.hpp"
#include "render/RenderScaleController.hpp"
#include "session/GameSession.hpp"

#include "rhi/VulkanContext.hpp"
#include "scene/Scene.hpp"

#include <imgui.h>

namespace mirefell {

using namespace vesk;

GameLayer::GameLayer(std::shared_ptr<rhi::VulkanContext> context, std::unique_ptr<GameSession> session,
                     GameSettings settings)
    : mSettings(settings), mContext(std::move(context)), mScene(&session->dungeon()),
      mRenderer(
          std::make_unique<DeferredRenderer>(mContext, mScene->getSceneDescriptor(), mSettings.renderScale)),
      mPointLight{
          .color = {1.0f, 0.8f, 0.45f, 1.0f},
          .position = {0.0f, 0.0f, 0.0f, 1.0f},
          .constant = 1.0f,
          .linear = 0.14f,
          .quadratic = 0.07f,
          .padding = 0.0f,
      },
      mTorchColor(mPointLight.color), mSession(std::move(session)) {
    mSession->assemble(mRenderer->getObjectPipeline());
    if (mSettings.renderScaleAuto) {
        mScaleController =
            std::make_unique<RenderScaleController>(mSettings.targetFps, mSettings.renderScale);
        mRenderer->setRenderScale(mScaleController->scale());
    }
}

GameLayer::~GameLayer() = default;

void GameLayer::onUpdate(float dt) {
    adaptRenderScale();
    if (mSession->status().ended()) {
        return;
    }
    placeLight(mSession->lightPosition(), mSession->lightIntensity());
    mSession->update(dt);
    followBlows(dt);
}

void GameLayer::followBlows(float dt) {
    const ICamera* camera = mScene->getActiveCamera();
    // The sparks fly back towards the one who struck, against the view.
    const glm::vec3 back = camera != nullptr ? -camera->getBasis()[0] : glm::vec3{0.0f, 1.0f, 0.0f};
    for (const glm::vec3& contact : mSession->takeBlowContacts()) {
        mSparks.burst(contact, back);
    }
    mSparks.advance(dt);
}

void GameLayer::adaptRenderScale() {
    if (!mScaleController) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (mLastUpdate) {
        const float seconds = std::chrono::duration<float>(now - *mLastUpdate).count();
        mRenderer->setRenderScale(mScaleController->update(seconds));
    }
    mLastUpdate = now;
}

void GameLayer::onEvent(const SDL_Event& event) {
    mSession->onEvent(event);
}

void GameLayer::placeLight(const glm::vec3& position, float intensity) {
    mLightPosition = position;
    mPointLight.position = glm::vec4(position, 1.0f);
    mPointLight.color = glm::vec4(glm::vec3(mTorchColor) * intensity, mTorchColor.a);
    mScene->setPointLight(mPointLight);
}

void GameLayer::onRender(const rhi::FrameInfo& frame) {
    mRenderer->record(frame, RenderInput{.objects = mScene->getObjects(),
                                         .camera = mScene->getActiveCamera(),
                                         .lightPosition = mLightPosition,
                                         .shadowPass = true,
                                         .sparks = mSparks.sparks()});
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
    ImGui::End();
}

} // namespace mirefell
