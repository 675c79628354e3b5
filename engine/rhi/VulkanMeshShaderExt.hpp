#pragma once

#include "rhi/Extension.hpp"

#include <vulkan/vulkan.hpp>

namespace vesk::rhi {

// VK_EXT_mesh_shader with its feature record: task and mesh shaders plus their queries.
class VulkanMeshShaderExt : public Extension {
public:
    explicit VulkanMeshShaderExt(FeatureRequest request);

    const vk::PhysicalDeviceMeshShaderFeaturesEXT& getFeatures() const { return mFeatures; }

private:
    vk::PhysicalDeviceMeshShaderFeaturesEXT mFeatures{};
};

} // namespace vesk::rhi
