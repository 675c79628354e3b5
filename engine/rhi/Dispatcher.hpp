#pragma once

#include <vulkan/vulkan.hpp>

namespace vesk::rhi {

// The bindings' default dynamic dispatcher is filled in two stages: global functions from the loader
// library, then every instance and device function through vkGetInstanceProcAddr once the instance
// exists.
//
// Device functions are deliberately not fetched with vkGetDeviceProcAddr. Those pointers lead straight
// into one device's layer chain, and the dispatcher is process-wide: once a second device exists (the
// GPU tests bring up several, some under the validation layer and some not) the resources of the first
// would be destroyed through the second device's layers. The loader's trampolines dispatch on the
// handle, so every device is called through its own chain. vkGetInstanceProcAddr is also the one
// lookup that is valid for instance-level names, which vkGetDeviceProcAddr is not.

// Loads the Vulkan loader library (once per process) and fills the global functions. Throws
// std::runtime_error "Failed to load vulkan library!" when the library is missing.
void loadGlobalFunctions();
void loadInstanceFunctions(vk::Instance instance);

} // namespace vesk::rhi
