#pragma once
// Swaps one entry of the process-wide Vulkan dispatcher for the lifetime of the object, so that a test
// can make a call fail (a lost device) or watch it (count frees), then puts the original back:
//
//     DispatchHook hook(&Dispatcher::vkDeviceWaitIdle, &lostDeviceWait);

#include <vulkan/vulkan.hpp>

#include <type_traits>

namespace vesk::test {

using Dispatcher = std::remove_reference_t<decltype(VULKAN_HPP_DEFAULT_DISPATCHER)>;

template <typename Function> class DispatchHook {
public:
    DispatchHook(Function Dispatcher::* entry, Function replacement)
        : mEntry(entry), mOriginal(VULKAN_HPP_DEFAULT_DISPATCHER.*entry) {
        VULKAN_HPP_DEFAULT_DISPATCHER.*mEntry = replacement;
    }
    ~DispatchHook() { VULKAN_HPP_DEFAULT_DISPATCHER.*mEntry = mOriginal; }
    DispatchHook(const DispatchHook&) = delete;
    DispatchHook& operator=(const DispatchHook&) = delete;

    Function original() const { return mOriginal; }

private:
    Function Dispatcher::* mEntry;
    Function mOriginal;
};

} // namespace vesk::test
