#pragma once

#include "render/SpriteQuad.hpp"

#include "app/ILayer.hpp"
#include "rhi/GpuTimer.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk::rhi {
class VulkanContext;
class Pipeline;
class Image;
class Descriptor;
class Buffer;
} // namespace vesk::rhi

namespace mirefell {

class Bindings;
class DungeonScene;
struct GameStatus;

// The heads-up display over the lit frame: the health bar bottom-left, the dungeon map while it is
// toggled on (the Map action: Tab or a gamepad's Back by default) and, once the game has ended, the game-over
// or victory screen. Every element is a sprite cut from one sheet: the 5 x 5 grid and the map sprites beside
// "VICTORY".
class UILayer : public vesk::ILayer {
public:
    // Shows `status` (the health, the end of the game) and the map of `dungeon`, if given, toggled by
    // the Map action of `bindings` (the defaults when none); all outlive the layer.
    UILayer(std::shared_ptr<vesk::rhi::VulkanContext> context, const GameStatus& status,
            const DungeonScene* dungeon = nullptr, const Bindings* bindings = nullptr);
    ~UILayer() override;
    UILayer(const UILayer&) = delete;
    UILayer& operator=(const UILayer&) = delete;

    // The Map action's key and button show and hide the map.
    void onEvent(const SDL_Event& event) override;
    // Rebuilds the health fill from the status's health, and the map while it is shown.
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& frame) override;
    void onImGui() override {}

    bool isMapShown() const { return mMapShown; }

private:
    // The frame, game-over and victory quads for a swapchain of `extent`.
    void createQuads(vk::Extent2D extent);
    // Rebuilds every quad when the swapchain has changed size since they were laid out.
    void followSwapchainExtent();
    std::shared_ptr<vesk::rhi::Buffer> createVertexBuffer(std::span<const UiVertex> vertices,
                                                          std::string_view name) const;
    // Writes the health fill for `health` into the buffer of frame slot `slot`.
    void writeHealthFill(std::uint32_t slot, float health);
    // Writes the map of the dungeon for this frame into the map buffer of frame slot `slot`; none
    // without a dungeon.
    void rebuildMap(std::uint32_t slot);

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::rhi::GpuTimer::PassId mTimer; // registered with the context's GPU timer
    const GameStatus& mStatus;
    const DungeonScene* mDungeon;
    const Bindings& mBindings;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    std::shared_ptr<vesk::rhi::Image> mSpriteSheet;
    vk::Sampler mSampler;
    std::shared_ptr<vesk::rhi::Descriptor> mSpriteSheetDescriptor;
    std::shared_ptr<vesk::rhi::Buffer> mStaticBuffer;
    // What changes from frame to frame is written into buffers of the frame's slot, which the GPU is
    // done with when the slot comes round again.
    struct SlotBuffers {
        std::shared_ptr<vesk::rhi::Buffer> healthFill;
        std::shared_ptr<vesk::rhi::Buffer> map; // grown when a map needs more vertices
        std::uint32_t mapVertexCount = 0;
    };
    std::vector<SlotBuffers> mSlots;
    std::shared_ptr<vesk::rhi::Buffer> mGameOverBuffer;
    std::shared_ptr<vesk::rhi::Buffer> mVictoryBuffer;
    vk::Extent2D mExtent;
    float mAspect = 1.0f;
    bool mMapShown = false;
};

} // namespace mirefell
