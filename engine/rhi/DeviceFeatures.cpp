/*
 * Fills the feature records for device creation and links them through pNext, newest version
 * first. Host image copy follows the constructor's argument; the other features are requested
 * unconditionally, so device creation fails where one of them is missing.
 */
#include "rhi/DeviceFeatures.hpp"

namespace vesk::rhi {

// `core` stands outside the pNext chain, since it is handed over through the create info's
// pEnabledFeatures. vulkan11 turns nothing on and ends the links made here.
DeviceFeatures::DeviceFeatures(bool hostImageCopy)
    : core{
          .geometryShader = vk::True,
          .tessellationShader = vk::True,
          .sampleRateShading = vk::True,
          .multiDrawIndirect = vk::True,
          .drawIndirectFirstInstance = vk::True,
          .fillModeNonSolid = vk::True,
          .samplerAnisotropy = vk::True,
          .shaderInt64 = vk::True,
      },
      vulkan11{},
      vulkan12{
          .pNext = &vulkan11,
          .drawIndirectCount = vk::True,
          .shaderInt8 = vk::True,
          .descriptorIndexing = vk::True,
          .scalarBlockLayout = vk::True,
          .hostQueryReset = vk::True,
          .timelineSemaphore = vk::True,
          .bufferDeviceAddress = vk::True,
      },
      vulkan13{
          .pNext = &vulkan12,
          .inlineUniformBlock = vk::True,
          .synchronization2 = vk::True,
          .dynamicRendering = vk::True,
          .maintenance4 = vk::True,
      },
      vulkan14{
          .pNext = &vulkan13,
          .maintenance5 = vk::True,
          .maintenance6 = vk::True,
          .hostImageCopy = hostImageCopy ? vk::True : vk::False,
      } {}

} // namespace vesk::rhi
