#pragma once

#include <vulkan/vulkan.hpp>

namespace vesk::rhi {

// The fixed feature set the logical device is created with. The records are linked
// 1.4 -> 1.3 -> 1.2 -> 1.1 and point at each other, so the object stays where it was built.
struct DeviceFeatures {
    explicit DeviceFeatures(bool hostImageCopy);
    DeviceFeatures(const DeviceFeatures&) = delete;
    DeviceFeatures& operator=(const DeviceFeatures&) = delete;

    // Head of the chain, for the create info's pNext.
    void* chain() { return &vulkan14; }

    vk::PhysicalDeviceFeatures core;
    vk::PhysicalDeviceVulkan11Features vulkan11;
    vk::PhysicalDeviceVulkan12Features vulkan12;
    vk::PhysicalDeviceVulkan13Features vulkan13;
    vk::PhysicalDeviceVulkan14Features vulkan14;
};

} // namespace vesk::rhi
