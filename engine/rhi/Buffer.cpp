/*
 * Creates Vulkan buffers through the memory allocator and copies bytes between them and host
 * memory. create allocates buffer and memory in one call, then names the buffer and asks for its
 * device address. setData and getData both go through checkHostAccess first, which ends the
 * process on a bad range, so the allocator's copy functions only see ranges inside the buffer.
 */
#include "rhi/Buffer.hpp"

#include "core/Fatal.hpp"
#include "rhi/DebugName.hpp"
#include "rhi/VulkanResult.hpp"

#include <fmt/format.h>

namespace vesk::rhi {

std::expected<std::shared_ptr<Buffer>, std::string> Buffer::create(const BufferCreateInfo& info) {
    if (!info.device) {
        fatal("Failed to create Buffer: Device is null");
    }
    if (info.size == 0) {
        return std::unexpected(fmt::format("Failed to create Buffer: Invalid size {}", info.size));
    }

    // The private constructor rules out make_shared. An early return from here on runs the
    // destructor, where a null mAllocation means there is nothing to destroy.
    std::shared_ptr<Buffer> buffer(new Buffer());
    buffer->mHostVisible = info.hostVisible;
    buffer->mSize = info.size;
    buffer->mName = info.name;
    buffer->mDevice = info.device;

    // Every buffer can be copied from and to and read through its address in shaders.
    vk::BufferCreateInfo bufferInfo{
        .size = info.size,
        .usage = info.usage | vk::BufferUsageFlagBits::eTransferSrc | vk::BufferUsageFlagBits::eTransferDst |
                 vk::BufferUsageFlagBits::eShaderDeviceAddress,
        .sharingMode = vk::SharingMode::eExclusive,
    };
    VmaAllocationCreateInfo allocationInfo{.usage = VMA_MEMORY_USAGE_AUTO};
    if (info.hostVisible) {
        allocationInfo.usage = VMA_MEMORY_USAGE_AUTO_PREFER_HOST;
        // With automatic memory usage the allocator maps memory only if a host access flag was
        // given, and the copies in setData and getData need that mapping.
        allocationInfo.flags =
            VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT;
    }

    VkBuffer handle = VK_NULL_HANDLE;
    const VkBufferCreateInfo& rawInfo = bufferInfo;
    VkResult result = vmaCreateBuffer(info.device->getAllocator(), &rawInfo, &allocationInfo, &handle,
                                      &buffer->mAllocation, &buffer->mAllocationInfo);
    if (result != VK_SUCCESS) {
        return std::unexpected(std::string(resultName(result)));
    }
    buffer->mHandle = handle;

    setDebugName(*buffer->mDevice, buffer->mHandle, buffer->mName);
    buffer->mDeviceAddress = buffer->mDevice->getHandle().getBufferAddress({.buffer = buffer->mHandle});
    return buffer;
}

Buffer::~Buffer() {
    if (mAllocation != nullptr) {
        vmaDestroyBuffer(mDevice->getAllocator(), mHandle, mAllocation);
    }
}

void Buffer::checkHostAccess(const char* failure, std::uint64_t size, std::uint64_t offset) const {
    if (!mHostVisible) {
        fatal("{} (not host visible)", failure);
    }
    // Must come before the offset check: once size is at most mSize, mSize - size cannot wrap
    // around, while offset + size could overflow. In a buffer of 256 bytes, 64 bytes may start at
    // 192 at the latest.
    if (size > mSize) {
        fatal("{} (Size {} out of bounds for Buffer of size {})", failure, size, mSize);
    }
    // A write that starts inside but runs past the end would corrupt neighbouring memory.
    if (offset > mSize - size) {
        fatal("{} (Size {} at offset {} out of bounds for Buffer of size {})", failure, size, offset, mSize);
    }
}

void Buffer::setData(const void* data, std::uint64_t size, std::uint64_t offset) {
    checkHostAccess("Failed to set Buffer data", size, offset);
    // The allocator's copy also flushes memory that is not host-coherent, so the write needs no
    // flush of its own.
    VkResult result = vmaCopyMemoryToAllocation(mDevice->getAllocator(), data, mAllocation, offset, size);
    if (result != VK_SUCCESS) {
        fatal("CopyMemoryToAllocation failed: {}", resultName(result));
    }
}

void Buffer::getData(void* data, std::uint64_t size, std::uint64_t offset) const {
    checkHostAccess("Failed to read Buffer data", size, offset);
    // Invalidates memory that is not host-coherent before it reads. The device must have finished
    // its writes by then, as nothing here waits for it.
    VkResult result = vmaCopyAllocationToMemory(mDevice->getAllocator(), mAllocation, offset, data, size);
    if (result != VK_SUCCESS) {
        fatal("CopyAllocationToMemory failed: {}", resultName(result));
    }
}

} // namespace vesk::rhi
