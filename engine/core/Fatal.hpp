#pragma once

#include <fmt/color.h>
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

namespace vesk {

namespace detail {
// Flushes the logs, traps into an attached debugger and ends the process with status 1.
[[noreturn]] void terminateAfterFatal();
} // namespace detail

// The one way to stop on an unrecoverable error: one critical log line, then exit status 1.
template <typename... Args> [[noreturn]] void fatal(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::critical(format, std::forward<Args>(args)...);
    detail::terminateAfterFatal();
}

// Error texts inside log messages are shown in pale violet red. Formatted at once: fmt::styled only
// refers to its argument, which would dangle once this function returned.
inline std::string errorText(std::string_view text) {
    return fmt::format("{}", fmt::styled(text, fmt::fg(fmt::rgb(0xDB7093))));
}

} // namespace vesk
