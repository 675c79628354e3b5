#pragma once

#include "rhi/Descriptor.hpp"
#include "rhi/Device.hpp"
#include "rhi/FrameInfo.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vesk::rhi {

class PipelineBuilder;

// A graphics pipeline for dynamic rendering with its layout, push-constant ranges and the
// descriptors it binds by itself. Made by PipelineBuilder; immutable afterwards.
class Pipeline {
public:
    // Destroys the pipeline and its layout; owners drop pipelines only once no recorded command uses them.
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Binds the pipeline and, for each of its descriptors, set frameIndex modulo the set count.
    void bind(const FrameInfo& frame, vk::CommandBuffer commandBuffer) const;
    // Pushes range `index` (in the order the ranges were added) read from `data`.
    void pushConstants(const void* data, vk::CommandBuffer commandBuffer, std::uint32_t index) const;

    vk::Pipeline getHandle() const { return mHandle; }
    vk::PipelineLayout getLayout() const { return mLayout; }
    const std::string& getName() const { return mName; }
    const std::vector<vk::PushConstantRange>& getPushConstantRanges() const { return mPushConstantRanges; }

    // A pipeline with the same layout for surfaces with cut-out texels, whose fragments may be
    // discarded. Opaque surfaces keep a pipeline without discard, which keeps early depth testing.
    void setCutoutVariant(std::shared_ptr<Pipeline> variant) { mCutoutVariant = std::move(variant); }
    // The cut-out variant, or this pipeline when it has none.
    const Pipeline& cutoutVariant() const { return mCutoutVariant ? *mCutoutVariant : *this; }

private:
    friend class PipelineBuilder;
    Pipeline() = default;

    std::shared_ptr<Device> mDevice;
    vk::Pipeline mHandle;
    vk::PipelineLayout mLayout;
    std::vector<vk::PushConstantRange> mPushConstantRanges;
    std::map<std::uint32_t, std::shared_ptr<Descriptor>> mDescriptors;
    std::string mName;
    std::shared_ptr<Pipeline> mCutoutVariant;
};

} // namespace vesk::rhi
