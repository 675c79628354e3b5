#pragma once

#include "rhi/Device.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::rhi {

struct DescriptorCreateInfo {
    std::vector<vk::DescriptorSetLayoutBinding> bindings;
    // 1 for a resource shared by all frames, the frame count for per-frame resources.
    std::uint32_t setCount = 1;
    std::string_view name; // base of all debug names
    std::shared_ptr<Device> device;
};

// One set layout, a pool sized for exactly that layout, and `setCount` sets from it. The owner
// writes the sets; a consumer of frame f uses set f modulo the set count.
class Descriptor {
public:
    static std::expected<std::shared_ptr<Descriptor>, std::string> create(const DescriptorCreateInfo& info);
    // Waits for the device to be idle, so destroy descriptors only at teardown or on rebuilds.
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    vk::DescriptorSetLayout getLayout() const { return mLayout; }
    vk::DescriptorSet getSet(std::uint32_t index) const { return mSets.at(index); }
    std::uint32_t getSetCount() const { return mSetCount; }
    const std::vector<vk::DescriptorSetLayoutBinding>& getBindings() const { return mBindings; }
    const std::string& getName() const { return mName; }

private:
    Descriptor() = default;

    std::vector<vk::DescriptorSet> mSets;
    std::vector<vk::DescriptorSetLayoutBinding> mBindings;
    vk::DescriptorSetLayout mLayout;
    vk::DescriptorPool mPool;
    std::string mName;
    std::uint32_t mSetCount = 0;
    std::shared_ptr<Device> mDevice;
};

// One pool size per binding, in binding order (same types are not merged), each for
// setCount x the binding's descriptor count.
std::vector<vk::DescriptorPoolSize>
descriptorPoolSizes(const std::vector<vk::DescriptorSetLayoutBinding>& bindings, std::uint32_t setCount);

} // namespace vesk::rhi
