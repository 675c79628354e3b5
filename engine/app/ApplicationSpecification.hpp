#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vesk::rhi {
class Extensions;
}

namespace vesk {

// What main hands the Application: the window request and the device-extension callback.
struct ApplicationSpecification {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool fullscreen = false;
    std::string_view title; // must have static lifetime: SDL keeps its characters
    std::function<void(rhi::Extensions&)> extensions;
    std::optional<bool> vsync; // the swapchain's present mode (see choosePresentMode); unset as before
};

} // namespace vesk
