#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <vector>

namespace vesk::rhi {

// The fixed-function state of a graphics pipeline. The defaults draw filled, back-face-culled,
// counter-clockwise triangles with depth test "less" and depth write on, one sample, and a dynamic
// viewport and scissor. The counts and arrays of `dynamic`, `colorBlend` and `vertexInput` are filled
// from the lists below when the pipeline is built.
struct GraphicsPipelineState {
    vk::PipelineInputAssemblyStateCreateInfo inputAssembly{
        .topology = vk::PrimitiveTopology::eTriangleList,
        .primitiveRestartEnable = vk::False,
    };
    vk::PipelineRasterizationStateCreateInfo rasterization{
        .depthClampEnable = vk::False,
        .rasterizerDiscardEnable = vk::False,
        .polygonMode = vk::PolygonMode::eFill,
        .cullMode = vk::CullModeFlagBits::eBack,
        .frontFace = vk::FrontFace::eCounterClockwise,
        .depthBiasEnable = vk::False,
        .depthBiasConstantFactor = 0.0f,
        .depthBiasClamp = 0.0f,
        .depthBiasSlopeFactor = 0.0f,
        .lineWidth = 1.0f,
    };
    vk::PipelineMultisampleStateCreateInfo multisample{
        .rasterizationSamples = vk::SampleCountFlagBits::e1,
        .sampleShadingEnable = vk::False,
        .minSampleShading = 0.0f,
        .pSampleMask = nullptr,
        .alphaToCoverageEnable = vk::False,
        .alphaToOneEnable = vk::False,
    };
    vk::PipelineDepthStencilStateCreateInfo depthStencil{
        .depthTestEnable = vk::True,
        .depthWriteEnable = vk::True,
        .depthCompareOp = vk::CompareOp::eLess,
        .depthBoundsTestEnable = vk::False,
        .stencilTestEnable = vk::False,
        .front = {},
        .back = {},
        .minDepthBounds = 0.0f,
        .maxDepthBounds = 0.0f,
    };
    // Viewport and scissor are dynamic: only their counts are given.
    vk::PipelineViewportStateCreateInfo viewport{.viewportCount = 1, .scissorCount = 1};
    vk::PipelineDynamicStateCreateInfo dynamic{};
    vk::PipelineColorBlendStateCreateInfo colorBlend{
        .logicOpEnable = vk::False,
        .logicOp = vk::LogicOp::eClear,
        .blendConstants = std::array{0.0f, 0.0f, 0.0f, 0.0f},
    };
    vk::PipelineVertexInputStateCreateInfo vertexInput{};
    std::vector<vk::DynamicState> dynamicStates{vk::DynamicState::eScissor, vk::DynamicState::eViewport};
    // One format and one blend state per colour attachment, in attachment order.
    std::vector<vk::Format> colorFormats;
    std::vector<vk::PipelineColorBlendAttachmentState> colorBlendAttachments;
    vk::Format depthFormat = vk::Format::eUndefined; // undefined: no depth attachment
    vk::Format stencilFormat = vk::Format::eUndefined;
    // Vertex layouts number their attributes from lastLocation + 1.
    std::int32_t lastLocation = -1;
    std::vector<vk::VertexInputAttributeDescription> vertexAttributes;
    std::vector<vk::VertexInputBindingDescription> vertexBindings;
};

} // namespace vesk::rhi
