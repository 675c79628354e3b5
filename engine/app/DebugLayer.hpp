#pragma once

#include "app/ILayer.hpp"
#include "ui/FrameTimingPanel.hpp"

#include <glm/glm.hpp>
#include <vulkan/vulkan.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

namespace vesk {

class Scene;
namespace rhi {
class VulkanContext;
class Image;
class Pipeline;
} // namespace rhi

// Push constants of the debug pipeline (range 0, vertex and fragment stages).
struct DebugPushConstants {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f}; // colour table entry (object index modulo 16)
    std::int32_t mode = 1;
    std::uint32_t objectIndex = 0;
};
static_assert(sizeof(DebugPushConstants) == 88);
static_assert(offsetof(DebugPushConstants, color) == 64);
static_assert(offsetof(DebugPushConstants, mode) == 80);
static_assert(offsetof(DebugPushConstants, objectIndex) == 84);

// The framework's debug view: K switches it on and off. While on, the application renders only
// this layer: every scene object unlit, coloured by object, normal or texture coordinate.
class DebugLayer : public ILayer {
public:
    // `scene` (not owned) holds the objects drawn; it outlives the layer.
    DebugLayer(std::shared_ptr<rhi::VulkanContext> context, Scene* scene);
    ~DebugLayer() override;

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt, const rhi::FrameInfo& /*frame*/) override {
        mTimingPanel.addFrameTime(dt * 1000.0f);
    }
    void onRender(const rhi::FrameInfo& frame) override;
    void onImGui() override;

    bool isEnabled() const { return mEnabled; }
    std::int32_t getMode() const { return mMode; }
    void setMode(std::int32_t mode) { mMode = mode; }

    // "ObjIndex", "Normal", "UV", or "Unknown" for any other value.
    static std::string_view modeName(std::int32_t mode);
    // The colour-table entry object `index` is drawn with.
    const glm::vec4& colorFor(std::size_t index) const { return mColors[index % mColors.size()]; }

private:
    // Sized like the swapchain; rebuilt when the swapchain's extent changes.
    void createDepthBuffer(vk::Extent2D extent);
    // Brings the swapchain image and the depth buffer into their attachment layouts.
    void prepareTargets(const rhi::FrameInfo& frame) const;
    // Starts rendering into the swapchain image and the depth buffer, both cleared.
    void beginRendering(const rhi::FrameInfo& frame, vk::Extent2D extent) const;
    // Every scene object with the debug pipeline, coloured by the current mode.
    void drawObjects(const rhi::FrameInfo& frame) const;

    bool mFirstFrame = true;
    std::shared_ptr<rhi::Image> mDepthBuffer;
    std::shared_ptr<rhi::Pipeline> mPipeline;
    std::mt19937 mRandom;
    std::array<glm::vec4, 16> mColors{};
    bool mEnabled = false;
    std::int32_t mMode = 1;
    std::uint32_t mToggleScancode;
    Scene* mScene;
    std::shared_ptr<rhi::VulkanContext> mContext;
    FrameTimingPanel mTimingPanel;
};

} // namespace vesk
