// GameLayer: builds the renderer and the world, and hands the renderer each frame's scene.
#include "GameLayer.hpp"

#include "Timedemo.hpp"
#include "render/DeferredRenderer.hpp"

#include "app/Application.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Scene.hpp"

#include <imgui.h>

using namespace vesk;

GameLayer::GameLayer(LaunchOptions options, GameSettings settings)
    : GameLayer(Application::get()->getContext(), Application::get()->getScene(), true, options, settings) {}

GameLayer::GameLayer(std::shared_ptr<rhi::VulkanContext> context, Scene* scene, bool buildWorld,
                     LaunchOptions options, GameSettings settings)
    : mOptions(options), mSettings(settings), mContext(std::move(context)), mScene(scene) {
    mObjectTemplate.name = "Unknown Object";
    mObjectTemplate.shaderFlag = 1;
    if (buildWorld) {
        startWorld();
    }
    mRenderer =
        std::make_unique<DeferredRenderer>(mContext, mScene->getSceneDescriptor(), mSettings.renderScale);
    mPointLight = PointLight{
        .color = {1.0f, 0.8f, 0.45f, 1.0f},
        .position = {0.0f, 0.0f, 0.0f, 1.0f},
        .constant = 1.0f,
        .linear = 0.14f,
        .quadratic = 0.07f,
        .padding = 0.0f,
    };
    mObjectTemplate.pipeline = mRenderer->getObjectPipeline();

    if (buildWorld) {
        assembleWorld();
        if (mOptions.timedemo) {
            startTimedemo();
        }
    }
}

GameLayer::~GameLayer() = default;

void GameLayer::onRender(const rhi::FrameInfo& frame) {
    mRenderer->record(frame, RenderInput{.objects = mScene->getObjects(),
                                         .camera = mScene->getActiveCamera(),
                                         .lightPosition = mLightPosition,
                                         .shadowPass = true});
}

void GameLayer::onImGui() {
    // Joins the debug view's timing window, which the engine draws only while that view is open.
    const vk::Extent2D extent = mRenderer->getRenderExtent();
    ImGui::Begin("Frame Timings");
    ImGui::Text("Render scale %.2f: %u x %u", static_cast<double>(mSettings.renderScale), extent.width,
                extent.height);
    ImGui::End();
}
