#pragma once

#include <vulkan/vulkan.hpp>

namespace vesk::rhi {

// The bindings' default dynamic dispatcher is filled in three stages: global functions from the
// loader library, then instance functions, then device functions.

// Loads the Vulkan loader library (once per process) and fills the global functions. Throws
// std::runtime_error "Failed to load vulkan library!" when the library is missing.
void loadGlobalFunctions();
void loadInstanceFunctions(vk::Instance instance);
void loadDeviceFunctions(vk::Device device);

} // namespace vesk::rhi
