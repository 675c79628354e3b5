#pragma once

#include <vulkan/vulkan.hpp>

#include <optional>

namespace vesk::rhi {

// The few sampler properties that differ between our samplers; everything else (normalised
// coordinates, no LOD bias) is the same for all of them.
struct SamplerSettings {
    vk::Filter filter = vk::Filter::eLinear;
    // The filter for minified lookups, when it differs from `filter` (which then magnifies only).
    std::optional<vk::Filter> minFilter;
    vk::SamplerMipmapMode mipmapMode = vk::SamplerMipmapMode::eLinear;
    vk::SamplerAddressMode addressMode = vk::SamplerAddressMode::eRepeat;
    // Anisotropic filtering at a maximum of 1 sample, which needs the device's samplerAnisotropy feature.
    bool anisotropy = false;
    // Highest mip level sampled; 0 samples only the base level.
    float maxLod = 0.0f;
    vk::BorderColor borderColor = vk::BorderColor::eFloatOpaqueWhite;
    // A depth-comparison sampler: lookups return the filtered share of texels passing this test
    // against the reference (percentage-closer filtering). None: plain lookups.
    std::optional<vk::CompareOp> compare;
};

// Creates a sampler the caller owns and destroys.
vk::Sampler createSampler(vk::Device device, const SamplerSettings& settings);

} // namespace vesk::rhi
