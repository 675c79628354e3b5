#pragma once

#include "RenderHarness.hpp"

#include "render/DeferredRenderer.hpp"

#include "rhi/FrameInfo.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/GameObject.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/Scene.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace mirefell {
class UILayer;
}

namespace test {

// Where the stage's camera and light stand, and the renderer's settings.
struct StageSetup {
    glm::vec3 eye{0.0f, 4.0f, 6.0f};
    glm::vec3 target{0.0f};
    glm::vec3 light{0.0f, 2.0f, 0.0f};
    float renderScale = 1.0f;
};

// The game's renderer on a scene of its own, seen through a fixed camera: what the renderer, GPU-timer
// and resize tests and the renderer benchmark all stage. It counts validation errors while it lives.
class RenderStage {
public:
    RenderStage(std::shared_ptr<vesk::rhi::VulkanContext> context, const StageSetup& setup);
    ~RenderStage();
    RenderStage(const RenderStage&) = delete;
    RenderStage& operator=(const RenderStage&) = delete;

    // A box of the unit cube mesh, scaled to `size`; with the stage's plain material unless given one.
    vesk::GameObject* addBox(const char* name, const glm::vec3& centre, const glm::vec3& size,
                             std::shared_ptr<vesk::Material> material = nullptr);
    // Any mesh, with the stage's material.
    vesk::GameObject* addMesh(const char* name, std::shared_ptr<vesk::Geometry> geometry,
                              const vesk::Transform& transform);

    // Builds the renderer again with another render scale.
    void setRenderScale(float scale);
    void setShadowPass(bool enabled) { mShadowPass = enabled; }
    // Moves the torch's light (and its shadow) and sets its strength as a share of the steady light.
    void setLight(const glm::vec3& position, float intensity = 1.0f);
    // The sparks the next frames add over the lit picture.
    void setSparks(std::vector<mirefell::Spark> sparks) { mSparks = std::move(sparks); }

    // Records one game frame: the camera's uniform, the renderer, then the HUD, if one is given.
    void record(const vesk::rhi::FrameInfo& frame, mirefell::UILayer* hud = nullptr);
    // One game frame, read back.
    Picture render(mirefell::UILayer* hud = nullptr);
    // Enough frames that every GPU-timer slot has been read back after the last change.
    void renderEveryFrameSlot(mirefell::UILayer* hud = nullptr);

    // Pixel position of a world point on the swapchain image.
    glm::ivec2 pixelOf(const glm::vec3& world) const;

    mirefell::DeferredRenderer& renderer() { return *mRenderer; }
    vesk::Scene& scene() { return *mScene; }
    vesk::rhi::VulkanContext& context() { return *mContext; }
    const std::shared_ptr<vesk::rhi::VulkanContext>& sharedContext() const { return mContext; }
    const vesk::Geometry& cube() const { return *mCube; }
    const ValidationCounter& validation() const { return *mValidation; }

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    std::unique_ptr<ValidationCounter> mValidation;
    std::unique_ptr<vesk::Scene> mScene;
    vesk::DrawList mDrawList;
    FixedCamera* mCamera = nullptr;
    glm::vec3 mLight;
    bool mShadowPass = true;
    std::vector<mirefell::Spark> mSparks;
    std::unique_ptr<mirefell::DeferredRenderer> mRenderer;
    std::shared_ptr<vesk::Geometry> mCube;
    std::shared_ptr<vesk::Material> mMaterial;
};

} // namespace test
