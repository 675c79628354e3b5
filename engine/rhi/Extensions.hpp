#pragma once

#include "rhi/Extension.hpp"

#include <vulkan/vulkan.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vesk::rhi {

// The device extensions the application asks for, collected before any GPU is chosen. Used to
// score GPUs, to report what the chosen GPU supports, and to build the device's extension list
// and feature chain. Registration order is kept and used everywhere.
struct Extensions {
    // Registers a plain extension (no feature record). A name registered twice is warned about
    // and the first registration stays.
    Extensions& add(const char* name, FeatureRequest request);

    template <std::derived_from<Extension> T> Extensions& add(FeatureRequest request) {
        return add(std::make_unique<T>(request));
    }

    // Extension score of a GPU: +100000 per supported Required extension, +10000 per other
    // supported one, -10000000 per unsupported Required one.
    std::int32_t score(vk::PhysicalDevice physicalDevice) const;
    std::int32_t score(const std::vector<std::string>& deviceExtensions) const;

    // Records which extensions the chosen GPU supports and rebuilds the active-name list.
    void querySupport(vk::PhysicalDevice physicalDevice);
    void querySupport(const std::vector<std::string>& deviceExtensions);

    // One coloured row per extension, in registration order, separated by line feeds.
    std::string statusTable() const;

    // Puts the feature records of the active extensions in front of the create info's chain;
    // the extension registered last ends up first.
    void chainFeatures(vk::DeviceCreateInfo& createInfo);

    const std::vector<const char*>& getActiveNames() const { return mActiveNames; }
    const std::vector<std::unique_ptr<Extension>>& getExtensions() const { return mExtensions; }

private:
    Extensions& add(std::unique_ptr<Extension> extension);

    std::vector<std::unique_ptr<Extension>> mExtensions;
    std::set<std::string> mNames;
    std::vector<const char*> mActiveNames;
};

// Fills the registry; the application hands one to the Vulkan context.
using ExtensionCallback = std::function<void(Extensions&)>;

// The names a GPU lists as device extensions.
std::vector<std::string> deviceExtensionNames(vk::PhysicalDevice physicalDevice);

} // namespace vesk::rhi
