#pragma once

#include "render/FullscreenQuad.hpp"
#include "render/GBufferPass.hpp"
#include "render/LightingPass.hpp"
#include "render/OcclusionPass.hpp"
#include "render/ScaleUpPass.hpp"
#include "render/ShadowPass.hpp"
#include "render/SparksPass.hpp"

#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/DrawItem.hpp"
#include "scene/ICamera.hpp"

#include <glm/glm.hpp>
#include <vulkan/vulkan.hpp>

#include <memory>
#include <span>

namespace mirefell {

// What one frame shows: the items of the draw list the objects filled, seen through the camera and lit
// by the point light at `lightPosition` (the scene's uniform carries the light itself).
struct RenderInput {
    std::span<const vesk::DrawItem> draws;
    vesk::ICamera* camera = nullptr; // none: nothing is culled by view
    glm::vec3 lightPosition{0.0f};
    // Off leaves the shadow cube as the last frame that drew it left it (benchmarks, tests).
    bool shadowPass = true;
    // The sparks of the blows in flight, added over the lit picture.
    std::span<const mirefell::Spark> sparks;
};

// The game's deferred renderer: the point light's shadow cube, the G-buffer, ambient occlusion with its
// blur, the full-screen lighting into the scene colour, the sparks over it, and the scale-up of the
// scene colour into the swapchain image, each a pass that owns its targets. The 3D passes render at
// the window's size times the render scale; their targets follow the swapchain's size from one frame
// to the next.
class DeferredRenderer {
public:
    // `sceneDescriptor` carries the camera and the lights (set 1 of the object pipeline).
    DeferredRenderer(std::shared_ptr<vesk::rhi::VulkanContext> context,
                     std::shared_ptr<vesk::rhi::Descriptor> sceneDescriptor, float renderScale);
    DeferredRenderer(const DeferredRenderer&) = delete;
    DeferredRenderer& operator=(const DeferredRenderer&) = delete;

    // Records the passes of one frame. Afterwards the swapchain image holds the lit picture and is a
    // colour attachment, for the HUD.
    void record(const vesk::rhi::FrameInfo& frame, const RenderInput& input);

    // The pipeline the world's objects are created with (the G-buffer's).
    const std::shared_ptr<vesk::rhi::Pipeline>& getObjectPipeline() const {
        return mGBuffer.getObjectPipeline();
    }
    // The size the 3D passes render at: the window's, or its render-scale share.
    vk::Extent2D getRenderExtent() const { return mRenderExtent; }
    float getRenderScale() const { return mRenderScale; }
    // Renders the following frames at another scale; the targets are rebuilt at the next record.
    void setRenderScale(float scale) { mRenderScale = scale; }
    // The blurred ambient occlusion (sampled between frames).
    const std::shared_ptr<vesk::rhi::Image>& getOcclusion() const { return mOcclusion.getOcclusionImage(); }
    std::uint32_t getShadowFaceSize() const { return mShadow.getFaceSize(); }

private:
    // Everything whose size follows the swapchain's.
    void resize(vk::Extent2D windowExtent);

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    float mRenderScale = 1.0f;
    FullscreenQuad mQuad;
    ShadowPass mShadow;
    GBufferPass mGBuffer;
    OcclusionPass mOcclusion;
    LightingPass mLighting;
    mirefell::SparksPass mSparks;
    ScaleUpPass mScaleUp;
    vk::Extent2D mWindowExtent; // the window size the targets were made for
    vk::Extent2D mRenderExtent; // mWindowExtent times the render scale
};

} // namespace mirefell
