/*
 * Builds a descriptor set layout, a pool that fits it and all the sets, and releases them
 * together. create derives the pool sizes from the bindings, makes pool and layout, then allocates
 * all sets in one call. Each handle is stored in the object as soon as it exists, so after a
 * failed allocation the destructor still destroys pool and layout.
 */
#include "rhi/Descriptor.hpp"

#include "core/Fatal.hpp"
#include "rhi/DebugName.hpp"
#include "rhi/TeardownWait.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace vesk::rhi {

std::vector<vk::DescriptorPoolSize>
descriptorPoolSizes(const std::vector<vk::DescriptorSetLayoutBinding>& bindings, std::uint32_t setCount) {
    std::vector<vk::DescriptorPoolSize> sizes;
    for (const auto& binding : bindings) {
        // The pool is shared by all sets, so a binding of 4 descriptors in 3 sets needs 3 x 4 = 12
        // of its type.
        sizes.push_back(
            {.type = binding.descriptorType, .descriptorCount = setCount * binding.descriptorCount});
    }
    return sizes;
}

std::expected<std::shared_ptr<Descriptor>, std::string> Descriptor::create(const DescriptorCreateInfo& info) {
    if (!info.device) {
        fatal("Failed to create Buffer: Device is null");
    }
    // Vulkan does not allow a pool for zero sets.
    if (info.setCount == 0) {
        return std::unexpected(fmt::format("Failed to create Descriptor {}: set count 0", info.name));
    }

    std::shared_ptr<Descriptor> descriptor(new Descriptor());
    descriptor->mBindings = info.bindings;
    descriptor->mSetCount = info.setCount;
    descriptor->mName = info.name;
    descriptor->mDevice = info.device;
    vk::Device device = info.device->getHandle();

    auto poolSizes = descriptorPoolSizes(info.bindings, info.setCount);
    // The destructor hands the sets back with freeDescriptorSets, which Vulkan allows only for a
    // pool created with this flag.
    descriptor->mPool = device.createDescriptorPool(vk::DescriptorPoolCreateInfo{
        .flags = vk::DescriptorPoolCreateFlagBits::eFreeDescriptorSet,
        .maxSets = info.setCount,
        .poolSizeCount = static_cast<std::uint32_t>(poolSizes.size()),
        .pPoolSizes = poolSizes.data(),
    });
    setDebugName(*info.device, descriptor->mPool, fmt::format("{}-Pool", info.name));

    descriptor->mLayout = device.createDescriptorSetLayout(vk::DescriptorSetLayoutCreateInfo{
        .bindingCount = static_cast<std::uint32_t>(descriptor->mBindings.size()),
        .pBindings = descriptor->mBindings.data(),
    });
    setDebugName(*info.device, descriptor->mLayout, fmt::format("{}-Layout", info.name));

    // Vulkan expects one layout for each set it allocates, so the same handle is repeated setCount
    // times.
    std::vector<vk::DescriptorSetLayout> layouts(info.setCount, descriptor->mLayout);
    vk::DescriptorSetAllocateInfo allocateInfo{
        .descriptorPool = descriptor->mPool,
        .descriptorSetCount = info.setCount,
        .pSetLayouts = layouts.data(),
    };
    // Kept in a local until the call succeeds: after a failure mSets is still empty, and the
    // destructor does not try to free null sets.
    std::vector<vk::DescriptorSet> sets(info.setCount);
    if (vk::Result result = device.allocateDescriptorSets(&allocateInfo, sets.data());
        result != vk::Result::eSuccess) {
        return std::unexpected(vk::to_string(result));
    }
    descriptor->mSets = std::move(sets);
    for (std::uint32_t i = 0; i < info.setCount; ++i) {
        setDebugName(*info.device, descriptor->mSets[i], fmt::format("{}-Set#{}", info.name, i));
    }
    return descriptor;
}

Descriptor::~Descriptor() {
    vk::Device device = mDevice->getHandle();
    // The sets may still be bound in submitted work.
    waitIdleForTeardown(device, fmt::format("descriptor {}", mName));
    // Empty after a failed allocation, and Vulkan requires a count above 0 for this call. The sets
    // go back before their pool is destroyed.
    if (!mSets.empty()) {
        auto result =
            device.freeDescriptorSets(mPool, static_cast<std::uint32_t>(mSets.size()), mSets.data());
        if (result != vk::Result::eSuccess) {
            spdlog::warn("Failed to free DescriptorSets of {}", mName);
        }
    }
    if (mPool) {
        device.destroyDescriptorPool(mPool);
    }
    if (mLayout) {
        device.destroyDescriptorSetLayout(mLayout);
    }
}

} // namespace vesk::rhi
