// GameLayer, world side -- STAND-IN until the game's world assembly lands (this file is then
// replaced as a whole): a lit stone room at the spawn cell, seen from where the player starts.
#include "GameLayer.hpp"

#include "FirstPersonCamera.hpp"
#include "ICameraTarget.hpp"
#include "MeshGameObject.hpp"

#include "app/Application.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Cube.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/ProceduralTextures.hpp"
#include "scene/Scene.hpp"

#include <memory>

namespace {

// Stands where the player spawns; the camera looks from here.
class SpawnViewpoint : public ICameraTarget {
public:
    glm::vec3 getPosition() const override { return {0.0f, 0.0f, 0.0f}; }
    float getEyeHeight() const override { return 1.8f; }
    glm::vec3 getFreeFlyPoint() const override { return {0.0f, 0.0f, 0.0f}; }
    void setRotation(const glm::quat& rotation) override { mRotation = rotation; }
    glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

SpawnViewpoint gSpawnViewpoint;

} // namespace

void GameLayer::startWorld() {}

void GameLayer::assembleWorld() {
    auto stone = std::make_shared<vesk::Material>(glm::vec3(1.0f), glm::vec4(0.5f, 0.5f, 0.5f, 16.0f), "", "",
                                                  mContext);
    stone->loadProceduralTexture(vesk::ProceduralTexture::Stone);
    auto wood = std::make_shared<vesk::Material>(glm::vec3(1.0f), glm::vec4(0.5f, 0.6f, 0.2f, 8.0f), "", "",
                                                 mContext);
    wood->loadProceduralTexture(vesk::ProceduralTexture::Wood);

    const auto addBox = [&](const glm::vec3& centre, const glm::vec3& size,
                            const std::shared_ptr<vesk::Material>& material, const char* name) {
        vesk::GameObjectCreateInfo info = mObjectTemplate;
        info.geometry = mCubeGeometry;
        info.material = material;
        info.name = name;
        info.transform.position = centre;
        info.transform.scale = size;
        mScene->addGameObject<MeshGameObject>(info);
    };
    // Floor, ceiling and walls of one 15 x 15 cell with a doorway on +X.
    addBox({0.0f, -0.1f, 0.0f}, {15.0f, 0.2f, 15.0f}, stone, "floor");
    addBox({0.0f, 4.1f, 0.0f}, {15.0f, 0.2f, 15.0f}, stone, "ceiling");
    addBox({0.0f, 2.0f, -7.4f}, {15.0f, 4.0f, 0.2f}, stone, "wall");
    addBox({0.0f, 2.0f, 7.4f}, {15.0f, 4.0f, 0.2f}, stone, "wall");
    addBox({-7.4f, 2.0f, 0.0f}, {0.2f, 4.0f, 15.0f}, stone, "wall");
    addBox({7.4f, 2.0f, -4.5f}, {0.2f, 4.0f, 6.0f}, stone, "wall");
    addBox({7.4f, 2.0f, 4.5f}, {0.2f, 4.0f, 6.0f}, stone, "wall");
    addBox({7.4f, 3.5f, 0.0f}, {0.2f, 1.0f, 3.0f}, stone, "wall");
    addBox({4.0f, 2.0f, -3.5f}, {0.8f, 4.0f, 0.8f}, stone, "Column");
    addBox({4.0f, 2.0f, 3.5f}, {0.8f, 4.0f, 0.8f}, stone, "Column");
    addBox({3.0f, 0.5f, 1.2f}, {1.0f, 1.0f, 1.0f}, wood, "Crate");

    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    const float aspect = static_cast<float>(extent.width) / static_cast<float>(extent.height);
    SDL_Window* window =
        vesk::Application::get() != nullptr ? vesk::Application::get()->getNativeWindow() : nullptr;
    auto camera = std::make_unique<FirstPersonCamera>(&gSpawnViewpoint, window, aspect, 45.0f, 0.01f, 256.0f);
    mFirstPersonCamera = camera.get();
    mScene->setCamera(0, std::move(camera));
    mScene->setActiveCamera(0);
    placeLight({0.4f, 1.6f, 0.5f});
}

void GameLayer::createPlayerObjects() {}

void GameLayer::restart() {}

void GameLayer::onEvent(const SDL_Event& /*event*/) {}

void GameLayer::onUpdate(float /*dt*/) {
    // The torch sits beside the player's eye and follows the view.
    if (mFirstPersonCamera != nullptr) {
        const auto basis = mFirstPersonCamera->getBasis();
        const glm::vec3 eye = gSpawnViewpoint.getPosition() + glm::vec3(0.0f, 1.8f, 0.0f);
        placeLight(eye + basis[0] * 0.5f + basis[1] * 0.35f - basis[2] * 0.25f);
    }
}
