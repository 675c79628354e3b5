/*
 * Gives Vulkan a surface with no screen behind it; the instance must be created with the two
 * extensions named here for createSurface to work.
 */
#include "HeadlessWindow.hpp"

#include <vulkan/vulkan.hpp>

namespace test {

std::expected<void, std::string> HeadlessWindow::createSurface(VkInstance instance, VkSurfaceKHR& surface) {
    // Vulkan-Hpp reports failure by throwing; callers get it as an error text.
    try {
        surface = vk::Instance(instance).createHeadlessSurfaceEXT(vk::HeadlessSurfaceCreateInfoEXT{});
    } catch (const vk::SystemError& error) {
        return std::unexpected(std::string(error.what()));
    }
    return {};
}

std::expected<std::vector<const char*>, std::string> HeadlessWindow::getRequiredInstanceExtensions() const {
    return std::vector<const char*>{VK_KHR_SURFACE_EXTENSION_NAME, VK_EXT_HEADLESS_SURFACE_EXTENSION_NAME};
}

} // namespace test
