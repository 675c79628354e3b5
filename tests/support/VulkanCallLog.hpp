#pragma once

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// While alive, records the Vulkan calls that leave no trace a test could read back: object names,
// descriptor writes and descriptor-set binds. It swaps those entries of the default dispatcher for
// recorders that pass each call on to the driver, and puts the originals back when it goes.
// One at a time; not thread-safe (GPU tests record on the test's thread). Create it after the device:
// making one reloads the dispatcher, which ends the recording (the destructor reports that).
class VulkanCallLog {
public:
    struct Name {
        vk::ObjectType type;
        std::uint64_t handle;
        std::string name;
    };
    struct BufferWrite {
        vk::DescriptorSet set;
        std::uint32_t binding;
        vk::Buffer buffer;
    };
    struct SetBind {
        std::uint32_t set; // the set number in the pipeline layout
        vk::DescriptorSet bound;
    };

    VulkanCallLog();
    ~VulkanCallLog();
    VulkanCallLog(const VulkanCallLog&) = delete;
    VulkanCallLog& operator=(const VulkanCallLog&) = delete;

    const std::vector<Name>& names() const { return mNames; }
    const std::vector<BufferWrite>& bufferWrites() const { return mBufferWrites; }
    const std::vector<SetBind>& setBinds() const { return mSetBinds; }

    // The name last given to a handle, or "" if it got none.
    template <typename Handle> std::string nameOf(Handle handle) const {
        using CType = typename Handle::CType;
        return nameOf(Handle::objectType, reinterpret_cast<std::uint64_t>(static_cast<CType>(handle)));
    }
    std::string nameOf(vk::ObjectType type, std::uint64_t handle) const;

private:
    static VKAPI_ATTR VkResult VKAPI_CALL setObjectName(VkDevice device,
                                                        const VkDebugUtilsObjectNameInfoEXT* info);
    static VKAPI_ATTR void VKAPI_CALL updateDescriptorSets(VkDevice device, uint32_t writeCount,
                                                           const VkWriteDescriptorSet* writes,
                                                           uint32_t copyCount,
                                                           const VkCopyDescriptorSet* copies);
    static VKAPI_ATTR void VKAPI_CALL bindDescriptorSets(VkCommandBuffer commandBuffer,
                                                         VkPipelineBindPoint bindPoint,
                                                         VkPipelineLayout layout, uint32_t firstSet,
                                                         uint32_t setCount, const VkDescriptorSet* sets,
                                                         uint32_t dynamicOffsetCount,
                                                         const uint32_t* dynamicOffsets);

    PFN_vkSetDebugUtilsObjectNameEXT mSetObjectName;
    PFN_vkUpdateDescriptorSets mUpdateDescriptorSets;
    PFN_vkCmdBindDescriptorSets mBindDescriptorSets;
    std::vector<Name> mNames;
    std::vector<BufferWrite> mBufferWrites;
    std::vector<SetBind> mSetBinds;
};

} // namespace test
