/*
 * Fills the caller's extension list in one chain of add calls, marking each entry as required or
 * optional for the device.
 */
#include "render/DeviceExtensions.hpp"

#include "rhi/VulkanMeshShaderExt.hpp"

namespace mirefell {

void requestDeviceExtensions(vesk::rhi::Extensions& extensions) {
    using vesk::rhi::FeatureRequest;
    extensions.add(VK_KHR_SWAPCHAIN_EXTENSION_NAME, FeatureRequest::Required)
        .add(VK_KHR_DEFERRED_HOST_OPERATIONS_EXTENSION_NAME, FeatureRequest::Required)
        .add<vesk::rhi::VulkanMeshShaderExt>(FeatureRequest::Optional);
}

} // namespace mirefell
