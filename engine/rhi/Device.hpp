#pragma once

#include "rhi/Extensions.hpp"

#include <vk_mem_alloc.h>
#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

namespace vesk::rhi {

// The logical device with its one graphics queue and its memory allocator. Every GPU resource holds
// a shared owner, so the device outlives them all; the last owner destroys allocator and device.
class Device {
public:
    // Creates the device on `physicalDevice` with the fixed feature set plus the registry's active
    // extensions and their feature records. `instance` is shared so that the instance is destroyed
    // only after the last device that was created from it.
    static std::expected<std::shared_ptr<Device>, std::string>
    create(std::shared_ptr<const vk::Instance> instance, vk::PhysicalDevice physicalDevice,
           Extensions& extensions);

    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    vk::Device getHandle() const { return mHandle; }
    vk::PhysicalDevice getPhysicalDevice() const { return mPhysicalDevice; }
    VmaAllocator getAllocator() const { return mAllocator; }
    std::uint32_t getQueueFamilyIndex() const { return mQueueFamilyIndex; }
    vk::Queue getQueue() const { return mQueues.front(); }
    const vk::QueueFamilyProperties2& getQueueFamilyProperties() const { return mQueueFamilyProperties; }
    const vk::PhysicalDeviceProperties2& getProperties() const { return mProperties; }
    vk::Instance getInstance() const { return *mInstance; }
    bool supportsHostImageCopy() const { return mHostImageCopy; }
    bool debugNamesEnabled() const { return mDebugNames; }
    // Off by default; resources created while it is on get Vulkan object names.
    void setDebugNamesEnabled(bool enabled) { mDebugNames = enabled; }
    const std::string& getName() const { return mName; }
    Extensions* getExtensions() const { return mExtensions; }

private:
    Device() = default;

    bool mDebugNames = false;
    bool mHostImageCopy = false;
    vk::Device mHandle;
    vk::QueueFamilyProperties2 mQueueFamilyProperties;
    std::uint32_t mQueueFamilyIndex = 0;
    std::vector<vk::Queue> mQueues;
    VmaAllocator mAllocator = nullptr;
    Extensions* mExtensions = nullptr;
    vk::PhysicalDevice mPhysicalDevice;
    vk::PhysicalDeviceProperties2 mProperties;
    std::string mName;
    std::shared_ptr<const vk::Instance> mInstance;
};

} // namespace vesk::rhi
