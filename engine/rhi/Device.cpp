/*
 * Creates the logical device, its single graphics queue and the memory allocator, and takes them
 * down again. create asks the physical device about host image copies, builds the feature chain
 * from the answer, picks a queue family, adds the active extensions with their features, and only
 * then creates the device. The allocator comes after it because it needs the device handle.
 */
#include "rhi/Device.hpp"

#include "core/Fatal.hpp"
#include "rhi/DeviceFeatures.hpp"
#include "rhi/DeviceSelection.hpp"
#include "rhi/TeardownWait.hpp"
#include "rhi/VulkanResult.hpp"

namespace vesk::rhi {

std::expected<std::shared_ptr<Device>, std::string>
Device::create(std::shared_ptr<const vk::Instance> instance, vk::PhysicalDevice physicalDevice,
               Extensions& extensions) {
    std::shared_ptr<Device> device(new Device());
    device->mInstance = std::move(instance);
    device->mPhysicalDevice = physicalDevice;
    // Only a raw pointer is kept, so the registry must live as long as getExtensions is used.
    device->mExtensions = &extensions;

    auto supported =
        physicalDevice.getFeatures2<vk::PhysicalDeviceFeatures2, vk::PhysicalDeviceVulkan14Features>();
    device->mHostImageCopy = supported.get<vk::PhysicalDeviceVulkan14Features>().hostImageCopy == vk::True;

    // createInfo points into this object, so it has to live until createDevice returns.
    DeviceFeatures features(device->mHostImageCopy);

    auto families = physicalDevice.getQueueFamilyProperties2();
    std::vector<vk::QueueFlags> familyFlags;
    for (const auto& family : families) {
        familyFlags.push_back(family.queueFamilyProperties.queueFlags);
    }
    // The flags were collected in family order, so the index returned here is also the Vulkan
    // family index and fits `families` below.
    auto familyIndex = chooseGraphicsQueueFamily(familyFlags);
    if (!familyIndex) {
        fatal("No queue supporting the Graphics bit was found.");
    }

    float priority = 1.0f;
    vk::DeviceQueueCreateInfo queueInfo{
        .queueFamilyIndex = *familyIndex,
        .queueCount = 1,
        .pQueuePriorities = &priority,
    };
    const auto& extensionNames = extensions.getActiveNames();
    vk::DeviceCreateInfo createInfo{
        .pNext = features.chain(),
        .queueCreateInfoCount = 1,
        .pQueueCreateInfos = &queueInfo,
        .enabledExtensionCount = static_cast<std::uint32_t>(extensionNames.size()),
        .ppEnabledExtensionNames = extensionNames.data(),
        .pEnabledFeatures = &features.core,
    };
    // Has to run before createDevice, which reads the finished record and its feature chain.
    extensions.chainFeatures(createInfo);

    device->mHandle = physicalDevice.createDevice(createInfo);
    device->mQueues.push_back(device->mHandle.getQueue2({.queueFamilyIndex = *familyIndex, .queueIndex = 0}));
    device->mQueueFamilyIndex = *familyIndex;
    device->mQueueFamilyProperties = families[*familyIndex];

    // The engine is built without Vulkan prototypes, so the allocator fetches its entry points
    // through the same loader functions as the bindings.
    VmaVulkanFunctions functions{
        .vkGetInstanceProcAddr = VULKAN_HPP_DEFAULT_DISPATCHER.vkGetInstanceProcAddr,
        .vkGetDeviceProcAddr = VULKAN_HPP_DEFAULT_DISPATCHER.vkGetDeviceProcAddr,
    };
    // The address flag matches the bufferDeviceAddress feature and is needed because Buffer asks
    // for the address of each buffer it creates.
    VmaAllocatorCreateInfo allocatorInfo{
        .flags = VMA_ALLOCATOR_CREATE_BUFFER_DEVICE_ADDRESS_BIT,
        .physicalDevice = physicalDevice,
        .device = device->mHandle,
        .pVulkanFunctions = &functions,
        .instance = *device->mInstance,
        .vulkanApiVersion = VK_API_VERSION_1_4,
    };
    if (VkResult result = vmaCreateAllocator(&allocatorInfo, &device->mAllocator); result != VK_SUCCESS) {
        // A null allocator makes the destructor skip it, while the device created above is still
        // destroyed when the local owner goes away.
        device->mAllocator = nullptr;
        return std::unexpected(std::string(resultName(result)));
    }

    device->mProperties = physicalDevice.getProperties2();
    device->mName = device->mProperties.properties.deviceName.data();
    return device;
}

Device::~Device() {
    // Without a handle, creation stopped before the device existed, so there is nothing to wait
    // for.
    if (!mHandle) {
        return;
    }
    waitIdleForTeardown(mHandle, "the device");
    // The allocator frees its memory blocks through the device, so it must go first.
    if (mAllocator != nullptr) {
        vmaDestroyAllocator(mAllocator);
    }
    mHandle.destroy();
}

} // namespace vesk::rhi
