/*
 * Builds a small scene with a fixed camera, a point light and a shared cube mesh and material, and
 * drives the game's DeferredRenderer over it frame by frame. Objects take the current renderer's
 * pipeline when they are added, so the constructor makes the renderer before it returns. render()
 * hands record() to renderFrame(), which reads the picture back; the light, sparks and shadow pass
 * set between frames take effect in the next record().
 */
#include "RenderStage.hpp"

#include "actors/MeshGameObject.hpp"
#include "actors/Torch.hpp"
#include "render/UILayer.hpp"

#include "rhi/Swapchain.hpp"
#include "scene/Cube.hpp"

namespace test {

// The initialisers run in the header's declaration order: the validation counter needs mContext
// and comes before the scene, so it also counts what building the scene and renderer reports.
// mRenderer starts null until setRenderScale() makes it from the scene's descriptor.
RenderStage::RenderStage(std::shared_ptr<vesk::rhi::VulkanContext> context, const StageSetup& setup)
    : mContext(std::move(context)), mValidation(std::make_unique<ValidationCounter>(*mContext)),
      mScene(std::make_unique<vesk::Scene>(mContext)), mLight(setup.light) {
    auto camera = std::make_unique<FixedCamera>(setup.eye, setup.target);
    // Taken before the move: the scene owns the camera from then on, while pixelOf() still needs
    // its project().
    mCamera = camera.get();
    mScene->setCamera(0, std::move(camera));
    mScene->setActiveCamera(0);
    setLight(mLight);
    setRenderScale(setup.renderScale);

    auto cube = std::make_shared<vesk::Cube>();
    cube->init(mContext.get());
    mCube = cube;
    mMaterial = std::make_shared<vesk::Material>(glm::vec3(0.8f), glm::vec4(0.5f, 0.8f, 0.3f, 16.0f), "", "",
                                                 mContext);
    mMaterial->loadTextures();
}

RenderStage::~RenderStage() {
    // The objects hold the renderer's pipeline; they go first, while the device is still there.
    mScene.reset();
    mRenderer.reset();
}

vesk::GameObject* RenderStage::addBox(const char* name, const glm::vec3& centre, const glm::vec3& size,
                                      std::shared_ptr<vesk::Material> material) {
    vesk::GameObjectCreateInfo info;
    info.pipeline = mRenderer->getObjectPipeline();
    info.geometry = mCube;
    info.material = material ? std::move(material) : mMaterial;
    info.name = name;
    info.shaderFlag = 0;
    info.transform.position = centre;
    info.transform.scale = size;
    return mScene->addGameObject<mirefell::MeshGameObject>(info);
}

vesk::GameObject* RenderStage::addMesh(const char* name, std::shared_ptr<vesk::Geometry> geometry,
                                       const vesk::Transform& transform) {
    vesk::GameObjectCreateInfo info;
    info.pipeline = mRenderer->getObjectPipeline();
    info.geometry = std::move(geometry);
    info.material = mMaterial;
    info.name = name;
    info.shaderFlag = 0;
    info.transform = transform;
    return mScene->addGameObject<mirefell::MeshGameObject>(info);
}

void RenderStage::setLight(const glm::vec3& position, float intensity) {
    // Kept here as well as given to the scene, since record() passes the bare position to the
    // renderer.
    mLight = position;
    mScene->setPointLight(mirefell::torchLight(mLight, intensity));
}

void RenderStage::setRenderScale(float scale) {
    // Frees the old renderer first; the assignment alone would build the new one while the old
    // still held its resources.
    mRenderer.reset();
    mRenderer = std::make_unique<mirefell::DeferredRenderer>(mContext, mScene->getSceneDescriptor(), scale);
}

void RenderStage::record(const vesk::rhi::FrameInfo& frame, mirefell::UILayer* hud) {
    if (hud != nullptr) {
        hud->onUpdate(0.016f, frame);
    }
    // The stage's objects stand still and its camera is fixed: of the game's tick only the camera's
    // write into this frame slot is left.
    mScene->writeCameraUniform(frame.frameIndex);
    mScene->collectDraws(mDrawList);
    mRenderer->record(frame, mirefell::RenderInput{.draws = mDrawList.items(),
                                                   .camera = mScene->getActiveCamera(),
                                                   .lightPosition = mLight,
                                                   .shadowPass = mShadowPass,
                                                   .sparks = mSparks});
    // Comes after the renderer's commands, so the HUD lands on top of the lit picture.
    if (hud != nullptr) {
        hud->onRender(frame);
    }
}

Picture RenderStage::render(mirefell::UILayer* hud) {
    return renderFrame(*mContext, [&](const vesk::rhi::FrameInfo& frame) { record(frame, hud); });
}

void RenderStage::renderEveryFrameSlot(mirefell::UILayer* hud) {
    // Runs one frame more than there are slots: with 2 slots, i takes 0, 1 and 2.
    for (std::uint32_t i = 0; i <= mContext->getFrameCount(); ++i) {
        render(hud);
    }
}

glm::ivec2 RenderStage::pixelOf(const glm::vec3& world) const {
    // Asked afresh on each call, so the result follows a resized swapchain.
    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    return mCamera->project(world, static_cast<int>(extent.width), static_cast<int>(extent.height));
}

} // namespace test
