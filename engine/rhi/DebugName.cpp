/*
 * Passes the name of a Vulkan object on to the debug utils extension.
 */
#include "rhi/DebugName.hpp"

#include <string>

namespace vesk::rhi {

void setDebugName(const Device& device, vk::ObjectType type, std::uint64_t handle, std::string_view name) {
    if (!device.debugNamesEnabled()) {
        return;
    }
    // Copied because a string_view need not end in the null character that pObjectName relies on.
    std::string text = name.empty() ? std::string("Unknown") : std::string(name);
    device.getHandle().setDebugUtilsObjectNameEXT(vk::DebugUtilsObjectNameInfoEXT{
        .objectType = type,
        .objectHandle = handle,
        .pObjectName = text.c_str(),
    });
}

} // namespace vesk::rhi
