/*
 * Logs chosen Vulkan calls by putting static recorders into the default dispatcher. Vulkan entries
 * are plain function pointers without room for an object, so the recorders find their log through
 * gActive, which the constructor sets and the destructor clears. Each recorder appends to the
 * log's vectors and then calls the saved original with the same arguments.
 */
#include "VulkanCallLog.hpp"

#include <gtest/gtest.h>

namespace test {

namespace {
VulkanCallLog* gActive = nullptr;
} // namespace

// The originals are saved in the initialisers, before the body overwrites the entries; saved any
// later, a recorder would end up calling itself.
VulkanCallLog::VulkanCallLog()
    : mSetObjectName(VULKAN_HPP_DEFAULT_DISPATCHER.vkSetDebugUtilsObjectNameEXT),
      mUpdateDescriptorSets(VULKAN_HPP_DEFAULT_DISPATCHER.vkUpdateDescriptorSets),
      mBindDescriptorSets(VULKAN_HPP_DEFAULT_DISPATCHER.vkCmdBindDescriptorSets) {
    EXPECT_EQ(gActive, nullptr) << "only one VulkanCallLog may record at a time";
    gActive = this;
    VULKAN_HPP_DEFAULT_DISPATCHER.vkSetDebugUtilsObjectNameEXT = &setObjectName;
    VULKAN_HPP_DEFAULT_DISPATCHER.vkUpdateDescriptorSets = &updateDescriptorSets;
    VULKAN_HPP_DEFAULT_DISPATCHER.vkCmdBindDescriptorSets = &bindDescriptorSets;
}

VulkanCallLog::~VulkanCallLog() {
    // Checked before the entries are restored, because restoring them would wipe out the sign of a
    // reload.
    EXPECT_TRUE(VULKAN_HPP_DEFAULT_DISPATCHER.vkSetDebugUtilsObjectNameEXT == &setObjectName &&
                VULKAN_HPP_DEFAULT_DISPATCHER.vkUpdateDescriptorSets == &updateDescriptorSets &&
                VULKAN_HPP_DEFAULT_DISPATCHER.vkCmdBindDescriptorSets == &bindDescriptorSets)
        << "the dispatcher was reloaded while recording: create the device before the VulkanCallLog";
    VULKAN_HPP_DEFAULT_DISPATCHER.vkSetDebugUtilsObjectNameEXT = mSetObjectName;
    VULKAN_HPP_DEFAULT_DISPATCHER.vkUpdateDescriptorSets = mUpdateDescriptorSets;
    VULKAN_HPP_DEFAULT_DISPATCHER.vkCmdBindDescriptorSets = mBindDescriptorSets;
    gActive = nullptr;
}

std::string VulkanCallLog::nameOf(vk::ObjectType type, std::uint64_t handle) const {
    // Searches from the newest entry, since renaming a handle appends a second one. The type must
    // match too: handles of different object types can have the same value.
    for (auto it = mNames.rbegin(); it != mNames.rend(); ++it) {
        if (it->type == type && it->handle == handle) {
            return it->name;
        }
    }
    return "";
}

VkResult VulkanCallLog::setObjectName(VkDevice device, const VkDebugUtilsObjectNameInfoEXT* info) {
    // The name is copied into a string, as the caller's pointer need only last for the call; a
    // null name is logged as "".
    gActive->mNames.push_back({static_cast<vk::ObjectType>(info->objectType), info->objectHandle,
                               info->pObjectName != nullptr ? info->pObjectName : ""});
    return gActive->mSetObjectName(device, info);
}

void VulkanCallLog::updateDescriptorSets(VkDevice device, uint32_t writeCount,
                                         const VkWriteDescriptorSet* writes, uint32_t copyCount,
                                         const VkCopyDescriptorSet* copies) {
    for (uint32_t w = 0; w < writeCount; ++w) {
        const VkWriteDescriptorSet& write = writes[w];
        // A write without buffer info, such as an image's, is not logged but still reaches the
        // driver below.
        if (write.pBufferInfo == nullptr) {
            continue;
        }
        for (uint32_t i = 0; i < write.descriptorCount; ++i) {
            // One entry per array element, each with the write's own binding: 3 buffers at binding
            // 2 give three entries for binding 2.
            gActive->mBufferWrites.push_back({write.dstSet, write.dstBinding, write.pBufferInfo[i].buffer});
        }
    }
    gActive->mUpdateDescriptorSets(device, writeCount, writes, copyCount, copies);
}

void VulkanCallLog::bindDescriptorSets(VkCommandBuffer commandBuffer, VkPipelineBindPoint bindPoint,
                                       VkPipelineLayout layout, uint32_t firstSet, uint32_t setCount,
                                       const VkDescriptorSet* sets, uint32_t dynamicOffsetCount,
                                       const uint32_t* dynamicOffsets) {
    for (uint32_t i = 0; i < setCount; ++i) {
        // Sets are numbered from firstSet: binding two sets from 1 logs numbers 1 and 2. Dynamic
        // offsets are passed on but not logged.
        gActive->mSetBinds.push_back({firstSet + i, sets[i]});
    }
    gActive->mBindDescriptorSets(commandBuffer, bindPoint, layout, firstSet, setCount, sets,
                                 dynamicOffsetCount, dynamicOffsets);
}

} // namespace test
