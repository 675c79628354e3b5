#pragma once

#include "rhi/Descriptor.hpp"
#include "rhi/Device.hpp"
#include "rhi/GraphicsPipelineState.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/ShaderInfo.hpp"
#include "rhi/Vertex.hpp"

#include <vulkan/vulkan.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::rhi {

// Specialisation constant of every fragment shader that writes display colour: true when a colour
// attachment encodes sRGB itself (the shader then writes linear colour), false for UNORM targets
// (the shader applies its own gamma curve).
inline constexpr std::uint32_t kSrgbTargetConstantId = 0;

// Collects shaders, layouts and fixed-function state, then builds one Pipeline.
class PipelineBuilder {
public:
    PipelineBuilder& addShader(const ShaderInfo& shader);
    // Ranges are addressed at draw time by the order they were added in.
    PipelineBuilder& addPushConstantRange(const vk::PushConstantRange& range);
    // A descriptor the pipeline binds itself at set number `set`; replaces an earlier one there.
    PipelineBuilder& addDescriptor(std::uint32_t set, std::shared_ptr<Descriptor> descriptor);
    // A raw layout whose sets the caller binds; raw layouts take the lowest set numbers.
    PipelineBuilder& addDescriptorSetLayout(vk::DescriptorSetLayout layout);
    PipelineBuilder& addColorAttachment(vk::Format format,
                                        const vk::PipelineColorBlendAttachmentState& blend);
    PipelineBuilder& setDepthFormat(vk::Format format);
    PipelineBuilder& setName(std::string_view name);

    // Vertex input for one binding: the mesh Vertex (locations +1..+4, stride 48) or a 2D vertex of a
    // vec2 position and a vec2 texture coordinate (locations +1..+2, stride 16), counted from lastLocation.
    template <typename VertexType> PipelineBuilder& setVertexLayout(std::uint32_t binding) {
        if constexpr (std::same_as<VertexType, Vertex>) {
            return setMeshVertexLayout(binding);
        } else {
            static_assert(sizeof(VertexType) == 16,
                          "a 2D vertex is a vec2 position and a vec2 texture coordinate");
            return set2DVertexLayout(binding);
        }
    }
    PipelineBuilder& setMeshVertexLayout(std::uint32_t binding);
    PipelineBuilder& set2DVertexLayout(std::uint32_t binding);

    // Lets the caller change the fixed-function state directly.
    PipelineBuilder& configure(const std::function<void(GraphicsPipelineState&)>& change);

    // The pipeline layout's set layouts: raw layouts in the order added, then the descriptors' by
    // ascending set number.
    std::vector<vk::DescriptorSetLayout> setLayouts() const;
    const GraphicsPipelineState& getState() const { return mState; }

    // Compiles the shaders and creates layout and pipeline; failures end the process.
    std::unique_ptr<Pipeline> build(std::shared_ptr<Device> device);

private:
    std::string mName;
    std::vector<ShaderInfo> mShaders;
    std::vector<vk::PushConstantRange> mPushConstantRanges;
    std::vector<vk::DescriptorSetLayout> mSetLayouts;
    std::map<std::uint32_t, std::shared_ptr<Descriptor>> mDescriptors;
    GraphicsPipelineState mState;
};

} // namespace vesk::rhi
