/*
 * Creates the images, descriptors, samplers and pipeline states the passes share, filling in the
 * settings that do not vary between them. Images and descriptors go through unwrapOrThrow(), so a
 * failed creation stops the calling constructor or resize() instead of handing it an empty
 * pointer.
 */
#include "render/PassSetup.hpp"

#include "rhi/Device.hpp"
#include "rhi/Unwrap.hpp"

namespace mirefell {

using namespace vesk::rhi;

std::shared_ptr<Image> createTarget(const VulkanContext& context, vk::Extent2D extent, vk::Format format,
                                    vk::ImageUsageFlags usage, std::string_view name, std::uint32_t layers,
                                    vk::ImageViewType viewType) {
    return unwrapOrThrow(Image::create({
        .width = extent.width,
        .height = extent.height,
        .usage = usage,
        .format = format,
        .arrayLayers = layers,
        .mipmapped = false,
        .samples = vk::SampleCountFlagBits::e1,
        .name = name,
        .device = context.getDevice(),
        .viewType = viewType,
    }));
}

vk::DescriptorSetLayoutBinding samplerBinding(std::uint32_t binding, vk::ShaderStageFlags stages) {
    return {.binding = binding,
            .descriptorType = vk::DescriptorType::eCombinedImageSampler,
            .descriptorCount = 1,
            .stageFlags = stages};
}

// With setCount 1 the descriptor's one set is getSet(0), which the passes write their resources
// into.
std::shared_ptr<Descriptor> createDescriptor(const VulkanContext& context,
                                             std::vector<vk::DescriptorSetLayoutBinding> bindings,
                                             std::string_view name) {
    return unwrapOrThrow(Descriptor::create({
        .bindings = std::move(bindings),
        .setCount = 1,
        .name = name,
        .device = context.getDevice(),
    }));
}

// The image has to be written to binding 0, the only one this layout has.
std::shared_ptr<Descriptor> createTextureDescriptor(const VulkanContext& context, std::string_view name) {
    return createDescriptor(context, {samplerBinding(0, vk::ShaderStageFlagBits::eAllGraphics)}, name);
}

// The unique handle destroys the sampler through the device stored beside it, so the device has to
// outlive the sampler.
vk::UniqueSampler createOwnedSampler(const VulkanContext& context, const SamplerSettings& settings) {
    const vk::Device device = context.getDevice()->getHandle();
    return vk::UniqueSampler(createSampler(device, settings), device);
}

// The write mask has to be given, as its default of zero would let no channel through. With
// blending off, the shader's output replaces what the target holds, alpha included.
vk::PipelineColorBlendAttachmentState opaqueAttachment() {
    return {.blendEnable = vk::False,
            .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                              vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA};
}

void fullscreenPass(GraphicsPipelineState& state) {
    // A value-initialised state has the depth test and depth writes off, so these pipelines draw
    // without a depth attachment.
    state.depthStencil = vk::PipelineDepthStencilStateCreateInfo{};
    // The quad is wound clockwise on screen; without this it would be culled.
    state.rasterization.cullMode = vk::CullModeFlagBits::eNone;
}

} // namespace mirefell
