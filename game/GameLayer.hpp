#pragma once

#include "GameSettings.hpp"
#include "app/ILayer.hpp"
#include "scene/CameraUniform.hpp"
#include "scene/PointLight.hpp"

#include <vulkan/vulkan.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vesk {
class Scene;
class Geometry;
namespace rhi {
class VulkanContext;
class Image;
class Buffer;
class Descriptor;
class Pipeline;
} // namespace rhi
} // namespace vesk

class GameSession;

// The game's main layer. Its rendering side (GameLayerResources.cpp, GameLayerRender.cpp) draws the
// world through a deferred pipeline: point-light shadow cube, G-buffer, SSAO with blur, full-screen
// lighting. The game itself is the session's (GameLayerWorld.cpp hands it the frames and the keys).
class GameLayer : public vesk::ILayer {
public:
    // The game as `main` starts it: the renderer, then the session's world built with its object
    // pipeline, in the session's scene. The settings come from config.txt.
    GameLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, std::unique_ptr<GameSession> session,
              GameSettings settings = {});
    // The renderer alone on a given context and scene; tests and benchmarks stage their own objects.
    GameLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, vesk::Scene* scene,
              GameSettings settings = {});
    ~GameLayer() override;
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    void onEvent(const SDL_Event& event) override; // the session's game keys
    void onUpdate(float dt) override;              // the session's game flow, and the torch's light
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override;

    // Renders without the shadow pass (the shadow map keeps its last contents); for benchmarks.
    void setShadowPassEnabled(bool enabled) { mShadowPassEnabled = enabled; }
    // Moves the point light (and its shadow) and uploads it to the scene.
    void placeLight(const glm::vec3& position);

    const std::shared_ptr<vesk::rhi::Pipeline>& getObjectPipeline() const { return mGBufferPipeline; }
    const std::shared_ptr<vesk::Geometry>& getCubeGeometry() const { return mCubeGeometry; }
    // The blurred ambient-occlusion target (shader-read-only between frames).
    const std::shared_ptr<vesk::rhi::Image>& getOcclusionTexture() const { return mSSAOBlurTexture; }
    std::uint32_t getShadowFaceSize() const { return mShadowMapSize; }
    // The size the 3D passes render at: the window's, or its render_scale share.
    vk::Extent2D getRenderExtent() const { return mRenderExtent; }
    // The game being played; null for the renderer alone.
    GameSession* getSession() const { return mSession.get(); }

private:
    // ---- rendering side: GameLayerResources.cpp ----
    void createTestTexture();
    void createShadowMap();
    // The cube and its face views at `size` texels a face; replaces any earlier ones.
    void createShadowCube(std::uint32_t size);
    // The G-buffer and SSAO descriptors, created once; their bindings are rewritten whenever the
    // targets are rebuilt.
    void createTargetDescriptors();
    // Everything whose size follows the swapchain: the G-buffer targets and the four SSAO
    // targets, written into their descriptors. Called at construction and again whenever the
    // swapchain extent changes.
    void createSizeDependentTargets(vk::Extent2D extent);
    void createFullscreenQuad();
    void createSSAOSamplesAndNoise();
    void createBasicPipelines();

    // ---- rendering side: GameLayerRender.cpp ----
    void recordShadowPass(const vesk::rhi::FrameInfo& frame);
    void recordGBufferPass(const vesk::rhi::FrameInfo& frame);
    void recordSSAOPasses(const vesk::rhi::FrameInfo& frame);
    // One full-screen step of the occlusion passes: `pipeline` draws into `target`, which is then
    // made readable for the next step. `pushConstants`, if given, fill the pipeline's first range.
    void recordOcclusionStep(const vesk::rhi::FrameInfo& frame, const vesk::rhi::Image& target,
                             const vesk::rhi::Pipeline& pipeline, const void* pushConstants = nullptr);
    void recordLightingPass(const vesk::rhi::FrameInfo& frame);
    // Scales the lit picture up into the swapchain image (a render scale below 1).
    void scaleUpSceneColor(const vesk::rhi::FrameInfo& frame);
    // The active camera's matrices for a target of `extent`; none without a camera.
    std::optional<vesk::CameraUniform> cameraUniform(vk::Extent2D extent) const;

    GameSettings mSettings;
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::Scene* mScene = nullptr;

    // Rendering members.
    std::shared_ptr<vesk::rhi::Image> mTestTexture;
    vk::Sampler mLinearSampler;
    std::shared_ptr<vesk::rhi::Descriptor> mTestTextureDescriptor;
    vk::Sampler mShadowSampler;
    std::shared_ptr<vesk::rhi::Descriptor> mShadowMapDescriptor;
    bool mFirstFrame = true;
    bool mShadowPassEnabled = true;
    std::shared_ptr<vesk::rhi::Pipeline> mBasicPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mPhongPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mShadowMapPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mGBufferPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mSSAODepthPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mSSAOPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mSSAOBlurAcrossPipeline;
    std::shared_ptr<vesk::rhi::Pipeline> mSSAOBlurPipeline;
    vesk::PointLight mPointLight;
    std::shared_ptr<vesk::Geometry> mCubeGeometry;
    glm::vec3 mLightPosition{0.0f};
    // The torch is held just beside the eye, so most of a caster's shadow hides behind the caster
    // itself and only a thin rim shows; with filtered comparisons 512 texels a face keep that rim clean
    // at 1280 x 720, for a quarter of the depth writes of 1024 (about 13 ms a frame on lavapipe).
    std::uint32_t mShadowMapSize = 0; // texels a face edge, set by the target's height
    std::shared_ptr<vesk::rhi::Image> mShadowMap;
    std::array<vk::ImageView, 6> mShadowMapFaceViews{};
    // Colour targets 0 and 1 (surface, albedo; see gbuffer.frag), then the depth buffer.
    static constexpr std::size_t kGBufferColorCount = 2;
    static constexpr std::size_t kGBufferDepth = 2;
    std::array<std::shared_ptr<vesk::rhi::Image>, kGBufferColorCount + 1> mGBuffer;
    std::shared_ptr<vesk::rhi::Descriptor> mGBufferDescriptor;
    vk::Extent2D mTargetExtent; // the window size the targets below were created for
    vk::Extent2D mRenderExtent; // the G-buffer's size: mTargetExtent times the render scale
    // Below a render scale of 1, the lighting pass writes here and the frame is scaled up into the
    // swapchain image; at 1 it writes the swapchain image directly and this is null.
    std::shared_ptr<vesk::rhi::Image> mSceneColor;
    std::shared_ptr<vesk::rhi::Image> mSSAODepthTexture;
    std::shared_ptr<vesk::rhi::Descriptor> mSSAODepthDescriptor;
    std::shared_ptr<vesk::rhi::Image> mSSAOTexture;
    std::shared_ptr<vesk::rhi::Image> mSSAOBlurAcrossTexture;
    std::shared_ptr<vesk::rhi::Descriptor> mSSAOBlurAcrossDescriptor;
    std::shared_ptr<vesk::rhi::Image> mSSAOBlurTexture;
    std::shared_ptr<vesk::rhi::Descriptor> mSSAODescriptor;
    std::shared_ptr<vesk::rhi::Descriptor> mSSAOBlurDescriptor;
    std::shared_ptr<vesk::rhi::Buffer> mSSAOSamplesBuffer;
    std::shared_ptr<vesk::rhi::Image> mSSAONoiseTexture;
    std::shared_ptr<vesk::rhi::Descriptor> mSSAOSamplesDescriptor;
    vk::Sampler mNearestSampler;
    std::shared_ptr<vesk::rhi::Buffer> mFullscreenQuadBuffer;
    vk::DescriptorSetLayout mMaterialSetLayout;

    // Last, so the game goes before the renderer whose pipeline its objects hold.
    std::unique_ptr<GameSession> mSession;
};
