#pragma once

#include "rhi/Device.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <string_view>

namespace vesk::rhi {

// Gives a Vulkan object a name for debuggers and validation messages, only while the device's
// debug-names flag is on. An empty name is sent as "Unknown".
void setDebugName(const Device& device, vk::ObjectType type, std::uint64_t handle, std::string_view name);

template <typename Handle>
requires requires {
    Handle::objectType;
    typename Handle::CType;
}
void setDebugName(const Device& device, Handle handle, std::string_view name) {
    using CType = typename Handle::CType;
    setDebugName(device, Handle::objectType, reinterpret_cast<std::uint64_t>(static_cast<CType>(handle)),
                 name);
}

} // namespace vesk::rhi
