#include "rhi/Dispatcher.hpp"

// The one definition of the bindings' default dispatcher.
VULKAN_HPP_DEFAULT_DISPATCH_LOADER_DYNAMIC_STORAGE

namespace vesk::rhi {

namespace {

#if defined(_WIN32)
constexpr const char* kLoaderLibrary = "vulkan-1.dll";
#else
constexpr const char* kLoaderLibrary = "libvulkan.so.1";
#endif

} // namespace

void loadGlobalFunctions() {
    // Kept for the whole process: every dispatcher entry points into this library.
    static vk::detail::DynamicLoader loader(kLoaderLibrary);
    auto getInstanceProcAddr = loader.getProcAddress<PFN_vkGetInstanceProcAddr>("vkGetInstanceProcAddr");
    VULKAN_HPP_DEFAULT_DISPATCHER.init(getInstanceProcAddr);
}

void loadInstanceFunctions(vk::Instance instance) {
    VULKAN_HPP_DEFAULT_DISPATCHER.init(instance);
}

} // namespace vesk::rhi
