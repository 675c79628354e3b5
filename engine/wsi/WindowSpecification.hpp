#pragma once

#include <cstdint>
#include <string_view>

namespace vesk::wsi {

// The window asked for: its size (0 or negative: a fallback size), full screen or not, and its title.
struct WindowSpecification {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool fullscreen = false;
    std::string_view title; // must have static lifetime: SDL keeps its characters
};

} // namespace vesk::wsi
