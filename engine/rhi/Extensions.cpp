/*
 * Keeps the registered extensions and matches them by name against what a GPU lists. Scoring
 * changes nothing, so several GPUs can be compared; querySupport then stores the result for one of
 * them. The active names, the status table and the feature chain depend on that stored result, so
 * querySupport has to run before they are used.
 */
#include "rhi/Extensions.hpp"

#include <fmt/color.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

namespace vesk::rhi {

namespace {

bool contains(const std::vector<std::string>& names, const char* name) {
    return std::ranges::find(names, std::string_view(name)) != names.end();
}

} // namespace

std::vector<std::string> deviceExtensionNames(vk::PhysicalDevice physicalDevice) {
    std::vector<std::string> names;
    for (const auto& properties : physicalDevice.enumerateDeviceExtensionProperties()) {
        names.emplace_back(properties.extensionName.data());
    }
    return names;
}

Extensions& Extensions::add(const char* name, FeatureRequest request) {
    return add(std::make_unique<Extension>(name, request));
}

Extensions& Extensions::add(std::unique_ptr<Extension> extension) {
    // The set decides whether the name is new before anything is stored; a duplicate object is
    // destroyed on return.
    if (!mNames.insert(extension->getName()).second) {
        spdlog::warn("An extension by the name [{}] was already added!",
                     fmt::styled(extension->getName(), fmt::fg(fmt::rgb(0x00FFFF))));
        return *this;
    }
    mExtensions.push_back(std::move(extension));
    return *this;
}

std::int32_t Extensions::score(vk::PhysicalDevice physicalDevice) const {
    return score(deviceExtensionNames(physicalDevice));
}

std::int32_t Extensions::score(const std::vector<std::string>& deviceExtensions) const {
    std::int32_t total = 0;
    for (const auto& extension : mExtensions) {
        bool required = extension->getRequest() == FeatureRequest::Required;
        if (contains(deviceExtensions, extension->getName())) {
            // Disabled extensions earn the 10000 too. One supported Required and two supported
            // Optional give 120000; one missing Required on top gives -9880000.
            total += required ? 100000 : 10000;
        } else if (required) {
            total -= 10000000;
        }
    }
    return total;
}

void Extensions::querySupport(vk::PhysicalDevice physicalDevice) {
    querySupport(deviceExtensionNames(physicalDevice));
}

void Extensions::querySupport(const std::vector<std::string>& deviceExtensions) {
    // Cleared first, so asking again replaces the earlier GPU's list. The entries are the
    // extensions' own name pointers, not copies.
    mActiveNames.clear();
    for (const auto& extension : mExtensions) {
        extension->setSupported(contains(deviceExtensions, extension->getName()));
        if (extension->isActive()) {
            mActiveNames.push_back(extension->getName());
        }
    }
}

std::string Extensions::statusTable() const {
    std::size_t width = 0;
    for (const auto& extension : mExtensions) {
        width = std::max(width, std::strlen(extension->getName()));
    }
    std::string table;
    for (const auto& extension : mExtensions) {
        if (!table.empty()) {
            table += '\n';
        }
        table += "\t- ";
        table += extension->statusRow(width);
    }
    return table;
}

void Extensions::chainFeatures(vk::DeviceCreateInfo& createInfo) {
    for (const auto& extension : mExtensions) {
        // Before querySupport no extension is active, so nothing would be chained.
        if (extension->getFeatureRecord() == nullptr || !extension->isActive()) {
            continue;
        }
        extension->enable();
        auto* record = static_cast<vk::BaseOutStructure*>(extension->getFeatureRecord());
        // The record takes over the old head, then becomes the head: A then B gives B, A, earlier
        // chain. Whatever the record's pNext held is overwritten, so run this once per create
        // info; a second run would link the records into a loop. The records must live until the
        // device is created.
        record->pNext = static_cast<vk::BaseOutStructure*>(const_cast<void*>(createInfo.pNext));
        createInfo.pNext = record;
    }
}

} // namespace vesk::rhi
