/*
 * Blocks on the device and turns a thrown Vulkan error into a log line and a false result.
 */
#include "rhi/TeardownWait.hpp"

#include "core/Fatal.hpp"

#include <exception>

namespace vesk::rhi {

bool waitIdleForTeardown(vk::Device device, std::string_view owner) noexcept {
    try {
        device.waitIdle();
        return true;
    } catch (const std::exception& error) {
        // Formatting or logging can itself throw, and an exception leaving a noexcept function
        // calls std::terminate.
        try {
            spdlog::error("Destroying {} without waiting: {}", owner, errorText(error.what()));
        } catch (...) {
            // Nothing is left to report with.
        }
    }
    return false;
}

} // namespace vesk::rhi
