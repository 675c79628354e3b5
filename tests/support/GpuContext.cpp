#include "GpuContext.hpp"

#include "HeadlessWindow.hpp"
#include "render/DeviceExtensions.hpp"

namespace test {

std::shared_ptr<vesk::rhi::VulkanContext> makeGpuContext() {
    return vesk::rhi::VulkanContext::create(std::make_shared<HeadlessWindow>(kHeadlessWidth, kHeadlessHeight),
                                            requestDeviceExtensions);
}

const std::shared_ptr<vesk::rhi::VulkanContext>& gpuContext() {
    // Never destroyed: tearing Vulkan down during static destruction races the driver's own
    // clean-up, and the process is about to end anyway.
    static auto* context = new std::shared_ptr<vesk::rhi::VulkanContext>(makeGpuContext());
    return *context;
}

std::shared_ptr<vesk::rhi::Device> gpuDevice() {
    return gpuContext()->getDevice();
}

} // namespace test
