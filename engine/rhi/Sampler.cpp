/*
 * Turns a SamplerSettings into a Vulkan sampler, giving the properties the settings leave out
 * fixed values.
 */
#include "rhi/Sampler.hpp"

namespace vesk::rhi {

// An unset minFilter falls back to filter, so eNearest alone gives nearest lookups both ways. An
// unset compare disables comparison, and eAlways then merely fills the field.
vk::Sampler createSampler(vk::Device device, const SamplerSettings& settings) {
    return device.createSampler(vk::SamplerCreateInfo{
        .magFilter = settings.filter,
        .minFilter = settings.minFilter.value_or(settings.filter),
        .mipmapMode = settings.mipmapMode,
        .addressModeU = settings.addressMode,
        .addressModeV = settings.addressMode,
        .addressModeW = settings.addressMode,
        .mipLodBias = 0.0f,
        .anisotropyEnable = settings.anisotropy ? vk::True : vk::False,
        .maxAnisotropy = 1.0f,
        .compareEnable = settings.compare ? vk::True : vk::False,
        .compareOp = settings.compare.value_or(vk::CompareOp::eAlways),
        .minLod = 0.0f,
        .maxLod = settings.maxLod,
        .borderColor = settings.borderColor,
        .unnormalizedCoordinates = vk::False,
    });
}

} // namespace vesk::rhi
