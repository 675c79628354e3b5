#pragma once

#include <vulkan/vulkan.hpp>

#include <expected>
#include <memory>
#include <string>
#include <vector>

struct ImDrawData;

namespace vesk::rhi {
class Buffer;
class Descriptor;
class Image;
class Pipeline;
class VulkanContext;
struct FrameInfo;
} // namespace vesk::rhi

namespace vesk::ui {

// Draws Dear ImGui's triangles with our own pipeline: the font atlas uploaded once, vertices and
// indices in host-visible buffers per frame slot, a scissor per draw command. ImGui's own Vulkan back
// end is not used: its shader's implicit-level lookup of the atlas crashes lavapipe on processors with
// AVX-512, and ours reads the atlas at level 0.
class ImGuiRenderer {
public:
    // Needs a current ImGui context whose font atlas is built; the atlas becomes its texture.
    static std::expected<std::unique_ptr<ImGuiRenderer>, std::string> create(rhi::VulkanContext& context,
                                                                             vk::Format colorFormat);
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    // Records the draw data into the frame's command buffer, inside a rendering scope that the caller
    // began over a target of the colour format given at creation. Nothing is recorded for empty data.
    void record(const ImDrawData& drawData, const rhi::FrameInfo& frame);

private:
    struct SlotBuffers {
        std::shared_ptr<rhi::Buffer> vertices;
        std::shared_ptr<rhi::Buffer> indices;
    };

    explicit ImGuiRenderer(rhi::VulkanContext& context);
    std::expected<void, std::string> uploadAtlas();
    void createPipeline(vk::Format colorFormat);
    // The slot's buffers, grown to hold at least the given bytes; a slot's old buffers are idle here,
    // since the frame that used them last has finished before its slot comes round again.
    std::expected<void, std::string> reserve(SlotBuffers& slot, vk::DeviceSize vertexBytes,
                                             vk::DeviceSize indexBytes);
    void setUpState(const ImDrawData& drawData, const rhi::FrameInfo& frame, const SlotBuffers& slot) const;

    rhi::VulkanContext& mContext;
    std::shared_ptr<rhi::Image> mAtlas;
    vk::Sampler mSampler;
    std::shared_ptr<rhi::Descriptor> mAtlasDescriptor;
    std::unique_ptr<rhi::Pipeline> mPipeline;
    std::vector<SlotBuffers> mSlots;
};

} // namespace vesk::ui
