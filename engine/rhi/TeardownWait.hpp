#pragma once

#include <vulkan/vulkan.hpp>

#include <string_view>

namespace vesk::rhi {

// Waits until the device has finished all submitted work, before `owner` destroys what that work may
// still use. A lost device cannot wait: the owner goes anyway (its resources are of no use any more)
// and the failure is logged as "Destroying {owner} without waiting: {reason}", never thrown, because
// destructors also run while an earlier error unwinds the stack, where a second exception would end the
// process. Returns whether the wait succeeded.
bool waitIdleForTeardown(vk::Device device, std::string_view owner) noexcept;

} // namespace vesk::rhi
