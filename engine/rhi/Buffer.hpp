#pragma once

#include "rhi/Device.hpp"

#include <vk_mem_alloc.h>
#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace vesk::rhi {

struct BufferCreateInfo {
    std::uint64_t size = 0;     // bytes; must not be 0
    vk::BufferUsageFlags usage; // transfer source/destination and device address are always added
    bool hostVisible = false;   // host-writable and mapped for life, else device-local
    std::string_view name = "Unknown Buffer";
    std::shared_ptr<Device> device;
};

// A GPU buffer with its memory from the device's allocator. Host-visible buffers stay mapped.
class Buffer {
public:
    static std::expected<std::shared_ptr<Buffer>, std::string> create(const BufferCreateInfo& info);
    // Destroys buffer and memory; owners release buffers only once no recorded command uses them.
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Copies `size` bytes from `data` to the buffer at byte `offset`. Host-visible buffers only;
    // a write outside the buffer ends the process.
    void setData(const void* data, std::uint64_t size, std::uint64_t offset = 0);
    // Copies `size` bytes at byte `offset` out of a host-visible buffer (read-back after a transfer).
    void getData(void* data, std::uint64_t size, std::uint64_t offset = 0) const;

    vk::Buffer getHandle() const { return mHandle; }
    std::uint64_t getSize() const { return mSize; }
    vk::DeviceAddress getDeviceAddress() const { return mDeviceAddress; }
    const std::string& getName() const { return mName; }
    bool isHostVisible() const { return mHostVisible; }

private:
    Buffer() = default;
    // Ends the process unless [offset, offset + size) lies in a host-visible buffer.
    void checkHostAccess(const char* failure, std::uint64_t size, std::uint64_t offset) const;

    bool mHostVisible = false;
    std::uint64_t mSize = 0;
    vk::DeviceAddress mDeviceAddress = 0;
    std::string mName;
    vk::Buffer mHandle;
    VmaAllocation mAllocation = nullptr;
    VmaAllocationInfo mAllocationInfo{};
    std::shared_ptr<Device> mDevice;
};

} // namespace vesk::rhi
