#pragma once

#include <vulkan/vulkan.h>

#include <string_view>

namespace vesk::rhi {

// The C enumerator name of a result ("VK_ERROR_OUT_OF_DEVICE_MEMORY"), or "Unhandled VkResult".
std::string_view resultName(VkResult result);

} // namespace vesk::rhi
