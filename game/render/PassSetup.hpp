#pragma once

#include "rhi/Descriptor.hpp"
#include "rhi/GraphicsPipelineState.hpp"
#include "rhi/Image.hpp"
#include "rhi/Sampler.hpp"
#include "rhi/VulkanContext.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace mirefell {

// What the renderer's passes build their targets, descriptors and pipelines from, so that each pass
// states only what is its own (formats, bindings, shaders).

// A single-level render target of `extent`, `layers` deep, seen through a view of `viewType`.
std::shared_ptr<vesk::rhi::Image> createTarget(const vesk::rhi::VulkanContext& context, vk::Extent2D extent,
                                               vk::Format format, vk::ImageUsageFlags usage,
                                               std::string_view name, std::uint32_t layers = 1,
                                               vk::ImageViewType viewType = vk::ImageViewType::e2D);

// One combined image sampler (one descriptor) at `binding` for `stages`.
vk::DescriptorSetLayoutBinding samplerBinding(std::uint32_t binding, vk::ShaderStageFlags stages);

// A descriptor with one set of `bindings`.
std::shared_ptr<vesk::rhi::Descriptor> createDescriptor(const vesk::rhi::VulkanContext& context,
                                                        std::vector<vk::DescriptorSetLayoutBinding> bindings,
                                                        std::string_view name);

// A descriptor of one combined image sampler at binding 0, for every graphics stage: how the
// full-screen passes read one another's targets.
std::shared_ptr<vesk::rhi::Descriptor> createTextureDescriptor(const vesk::rhi::VulkanContext& context,
                                                               std::string_view name);

// A sampler that is destroyed with its owner.
vk::UniqueSampler createOwnedSampler(const vesk::rhi::VulkanContext& context,
                                     const vesk::rhi::SamplerSettings& settings);

// A colour attachment without blending that writes all four components.
vk::PipelineColorBlendAttachmentState opaqueAttachment();

// Pipeline configuration of the full-screen passes: no depth test, and no culling of the quad, which
// is wound clockwise on screen.
void fullscreenPass(vesk::rhi::GraphicsPipelineState& state);

// Specialisation constant 0 as one 32-bit boolean, which switches a shader's variant (the G-buffer's
// cut-outs, the blur's direction). The info points into the object, which therefore stays in place.
struct BoolSpecialization {
    explicit BoolSpecialization(vk::Bool32 on) : value(on) {}
    BoolSpecialization(const BoolSpecialization&) = delete;
    BoolSpecialization& operator=(const BoolSpecialization&) = delete;

    vk::Bool32 value;
    vk::SpecializationMapEntry entry{.constantID = 0, .offset = 0, .size = sizeof(vk::Bool32)};
    vk::SpecializationInfo info{
        .mapEntryCount = 1, .pMapEntries = &entry, .dataSize = sizeof(vk::Bool32), .pData = &value};
};

} // namespace mirefell
