#include "scene/Material.hpp"

namespace vesk {

Material::Material(glm::vec3 colour, glm::vec4 parameters, std::string_view diffusePath,
                   std::string_view normalPath, std::shared_ptr<rhi::VulkanContext> context)
    : mContext(std::move(context)), mColour(colour), mParameters(parameters), mDiffusePath(diffusePath),
      mNormalPath(normalPath) {}

std::array<vk::DescriptorSetLayoutBinding, 2> Material::descriptorBindings() {
    const auto binding = [](std::uint32_t number) {
        return vk::DescriptorSetLayoutBinding{.binding = number,
                                              .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                                              .descriptorCount = 1,
                                              .stageFlags = vk::ShaderStageFlagBits::eFragment};
    };
    return {binding(0), binding(1)};
}

} // namespace vesk
