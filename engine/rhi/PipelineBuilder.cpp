/*
 * Collects shaders, vertex layout, attachments, push constants and descriptors, then turns them
 * into a `Pipeline`. The setters only change the builder's members and return the builder for
 * chaining; Vulkan objects are made in `build`. There the create-info structs are linked to their
 * arrays, the layout is created, the shaders are compiled and specialised, and the pipeline is
 * created from all of it. The create-info structs hold raw pointers into `mState` and into locals
 * of `build`, so these must stay in place until the pipeline exists.
 */
#include "rhi/PipelineBuilder.hpp"

#include "rhi/DebugName.hpp"
#include "rhi/ImageFormat.hpp"
#include "rhi/ShaderCompiler.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace vesk::rhi {

namespace {

// Points the create-info structs at the state's own arrays, which may have grown since they were set.
void linkArrays(GraphicsPipelineState& state) {
    // Growing a vector may move its storage, so the pointers are taken at the start of `build`,
    // after the setters have run. Changing any of these lists between this call and pipeline
    // creation would leave them dangling.
    state.colorBlend.attachmentCount = static_cast<std::uint32_t>(state.colorBlendAttachments.size());
    state.colorBlend.pAttachments = state.colorBlendAttachments.data();
    state.vertexInput.vertexAttributeDescriptionCount =
        static_cast<std::uint32_t>(state.vertexAttributes.size());
    state.vertexInput.pVertexAttributeDescriptions = state.vertexAttributes.data();
    state.vertexInput.vertexBindingDescriptionCount = static_cast<std::uint32_t>(state.vertexBindings.size());
    state.vertexInput.pVertexBindingDescriptions = state.vertexBindings.data();
    state.dynamic.dynamicStateCount = static_cast<std::uint32_t>(state.dynamicStates.size());
    state.dynamic.pDynamicStates = state.dynamicStates.data();
}

// Every shader's stage; a fragment stage without constants of its own gets `fragmentConstants`.
std::vector<vk::PipelineShaderStageCreateInfo> shaderStages(const std::vector<CompiledShader>& shaders,
                                                            const vk::SpecializationInfo& fragmentConstants) {
    std::vector<vk::PipelineShaderStageCreateInfo> stages;
    for (const auto& shader : shaders) {
        stages.push_back(shader.stageCreateInfo);
        // Only the copy in `stages` is changed, not the compiled shader. It stores the address of
        // `fragmentConstants`, so the caller must keep that object alive until the pipeline is
        // created.
        if (shader.stageCreateInfo.stage == vk::ShaderStageFlagBits::eFragment &&
            stages.back().pSpecializationInfo == nullptr) {
            stages.back().pSpecializationInfo = &fragmentConstants;
        }
    }
    return stages;
}

// A pipeline for dynamic rendering into the state's attachment formats.
vk::Pipeline createGraphicsPipeline(vk::Device handle, const GraphicsPipelineState& state,
                                    const std::vector<vk::PipelineShaderStageCreateInfo>& stages,
                                    vk::PipelineLayout layout) {
    // With no render pass, the attachment formats reach the pipeline through this struct in the
    // `pNext` chain. The colour count must match the blend attachment count, which
    // `addColorAttachment` ensures by growing both lists together.
    vk::PipelineRenderingCreateInfo rendering{
        .viewMask = 0,
        .colorAttachmentCount = static_cast<std::uint32_t>(state.colorFormats.size()),
        .pColorAttachmentFormats = state.colorFormats.data(),
        .depthAttachmentFormat = state.depthFormat,
        .stencilAttachmentFormat = state.stencilFormat,
    };
    vk::GraphicsPipelineCreateInfo createInfo{
        .pNext = &rendering,
        .stageCount = static_cast<std::uint32_t>(stages.size()),
        .pStages = stages.data(),
        .pVertexInputState = &state.vertexInput,
        .pInputAssemblyState = &state.inputAssembly,
        .pTessellationState = nullptr,
        .pViewportState = &state.viewport,
        .pRasterizationState = &state.rasterization,
        .pMultisampleState = &state.multisample,
        .pDepthStencilState = &state.depthStencil,
        .pColorBlendState = &state.colorBlend,
        .pDynamicState = &state.dynamic,
        .layout = layout,
        .renderPass = nullptr,
        .subpass = 0,
        .basePipelineHandle = nullptr,
        .basePipelineIndex = 0,
    };
    return handle.createGraphicsPipeline(nullptr, createInfo).value;
}

} // namespace

PipelineBuilder& PipelineBuilder::addShader(const ShaderInfo& shader) {
    mShaders.push_back(shader);
    return *this;
}

PipelineBuilder& PipelineBuilder::addPushConstantRange(const vk::PushConstantRange& range) {
    // The position in this list is the index that `Pipeline::pushConstants` expects.
    mPushConstantRanges.push_back(range);
    return *this;
}

PipelineBuilder& PipelineBuilder::addDescriptor(std::uint32_t set, std::shared_ptr<Descriptor> descriptor) {
    // A second descriptor for the same set number replaces the first.
    mDescriptors[set] = std::move(descriptor);
    return *this;
}

PipelineBuilder& PipelineBuilder::addDescriptorSetLayout(vk::DescriptorSetLayout layout) {
    // Layouts added here take the lowest set numbers, in the order of the calls. `Pipeline::bind`
    // does not bind sets for them, so the caller has to.
    mSetLayouts.push_back(layout);
    return *this;
}

PipelineBuilder& PipelineBuilder::addColorAttachment(vk::Format format,
                                                     const vk::PipelineColorBlendAttachmentState& blend) {
    mState.colorFormats.push_back(format);
    mState.colorBlendAttachments.push_back(blend);
    return *this;
}

PipelineBuilder& PipelineBuilder::setDepthFormat(vk::Format format) {
    mState.depthFormat = format;
    return *this;
}

PipelineBuilder& PipelineBuilder::setName(std::string_view name) {
    mName = name;
    return *this;
}

PipelineBuilder& PipelineBuilder::setMeshVertexLayout(std::uint32_t binding) {
    // Locations are computed when this method runs, so a different `lastLocation` must be set
    // beforehand. The default of -1 gives locations 0 to 3; a value of 3 gives 4 to 7.
    auto location = [this](std::int32_t step) {
        return static_cast<std::uint32_t>(mState.lastLocation + step);
    };
    // Replaces earlier attributes. The offsets add up the sizes before them: 12 + 12 = 24 for the
    // third, plus 8 = 32 for the fourth, which ends at byte 48. They must match the members of
    // `Vertex`.
    mState.vertexAttributes = {
        {.location = location(1), .binding = binding, .format = vk::Format::eR32G32B32Sfloat, .offset = 0},
        {.location = location(2), .binding = binding, .format = vk::Format::eR32G32B32Sfloat, .offset = 12},
        {.location = location(3), .binding = binding, .format = vk::Format::eR32G32Sfloat, .offset = 24},
        {.location = location(4),
         .binding = binding,
         .format = vk::Format::eR32G32B32A32Sfloat,
         .offset = 32},
    };
    mState.vertexBindings.push_back(
        {.binding = binding, .stride = sizeof(Vertex), .inputRate = vk::VertexInputRate::eVertex});
    return *this;
}

PipelineBuilder& PipelineBuilder::set2DVertexLayout(std::uint32_t binding) {
    auto location = [this](std::int32_t step) {
        return static_cast<std::uint32_t>(mState.lastLocation + step);
    };
    // Two pairs of floats, 8 bytes each, which gives the stride of 16 below.
    mState.vertexAttributes = {
        {.location = location(1), .binding = binding, .format = vk::Format::eR32G32Sfloat, .offset = 0},
        {.location = location(2), .binding = binding, .format = vk::Format::eR32G32Sfloat, .offset = 8},
    };
    mState.vertexBindings.push_back(
        {.binding = binding, .stride = 16, .inputRate = vk::VertexInputRate::eVertex});
    return *this;
}

PipelineBuilder& PipelineBuilder::configure(const std::function<void(GraphicsPipelineState&)>& change) {
    // Runs at once, so later setters can still override the change. Lists edited here are picked
    // up by `build`, while counts and array pointers set by hand for them are overwritten there.
    change(mState);
    return *this;
}

std::vector<vk::DescriptorSetLayout> PipelineBuilder::setLayouts() const {
    // The map is ordered by set number already.
    std::vector<vk::DescriptorSetLayout> layouts = mSetLayouts;
    // A layout's position in the result is its set number, whereas `bind` uses the map key. The
    // keys must therefore continue without gaps after the plain layouts: with one plain layout,
    // two descriptors belong at sets 1 and 2.
    for (const auto& [set, descriptor] : mDescriptors) {
        layouts.push_back(descriptor->getLayout());
    }
    return layouts;
}

std::unique_ptr<Pipeline> PipelineBuilder::build(std::shared_ptr<Device> device) {
    std::unique_ptr<Pipeline> pipeline(new Pipeline());
    linkArrays(mState);

    // Set before any Vulkan object is made, so that if a later step throws, the pipeline's
    // destructor can still destroy the layout.
    pipeline->mDevice = device;
    vk::Device handle = device->getHandle();
    auto layouts = setLayouts();
    pipeline->mLayout = handle.createPipelineLayout(vk::PipelineLayoutCreateInfo{
        .setLayoutCount = static_cast<std::uint32_t>(layouts.size()),
        .pSetLayouts = layouts.data(),
        .pushConstantRangeCount = static_cast<std::uint32_t>(mPushConstantRanges.size()),
        .pPushConstantRanges = mPushConstantRanges.data(),
    });
    setDebugName(*device, pipeline->mLayout, fmt::format("{}-Layout", mName));

    auto shaders = compileShaders(mShaders, device.get());
    // Fragment shaders learn whether their colour target encodes sRGB itself; a shader that does not
    // declare the constant ignores it, and a stage given constants of its own keeps those.
    const vk::Bool32 srgbTarget =
        std::ranges::any_of(mState.colorFormats, encodesSrgb) ? vk::True : vk::False;
    // The entry maps the constant to the whole of `srgbTarget`. One sRGB format among the colour
    // targets is enough to set it for the entire fragment stage.
    const vk::SpecializationMapEntry srgbEntry{
        .constantID = kSrgbTargetConstantId, .offset = 0, .size = sizeof(vk::Bool32)};
    const vk::SpecializationInfo fragmentConstants{
        .mapEntryCount = 1, .pMapEntries = &srgbEntry, .dataSize = sizeof(vk::Bool32), .pData = &srgbTarget};
    // `stages` points into `fragmentConstants` and may point into data owned by `shaders`, so all
    // three stay in scope until the pipeline is created.
    const auto stages = shaderStages(shaders, fragmentConstants);
    pipeline->mHandle = createGraphicsPipeline(handle, mState, stages, pipeline->mLayout);
    // The pipeline holds its own copy of the code.
    for (const auto& shader : shaders) {
        handle.destroyShaderModule(shader.module);
    }

    // Copies, so the builder keeps its own lists. The shared pointers keep the descriptors alive
    // for as long as the pipeline binds them.
    pipeline->mDescriptors = mDescriptors;
    pipeline->mPushConstantRanges = mPushConstantRanges;
    pipeline->mName = mName;
    setDebugName(*device, pipeline->mHandle, mName);
    return pipeline;
}

} // namespace vesk::rhi
