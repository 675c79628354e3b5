/*
 * Passes its base class the mesh shader extension's name, the address of the feature record and a
 * callback that fills that record.
 */
#include "rhi/VulkanMeshShaderExt.hpp"

namespace vesk::rhi {

VulkanMeshShaderExt::VulkanMeshShaderExt(FeatureRequest request)
    : Extension(VK_EXT_MESH_SHADER_EXTENSION_NAME, request, &mFeatures, [this] {
          // Has to run after construction, since mFeatures' own initialiser follows the base
          // constructor and would clear these values.
          mFeatures = vk::PhysicalDeviceMeshShaderFeaturesEXT{
              .pNext = nullptr,
              .taskShader = vk::True,
              .meshShader = vk::True,
              .multiviewMeshShader = vk::False,
              .primitiveFragmentShadingRateMeshShader = vk::False,
              .meshShaderQueries = vk::True,
          };
      }) {}

} // namespace vesk::rhi
