#include "core/Fatal.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace vesk::detail {

namespace {
bool debuggerAttached() {
#if defined(__linux__)
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
#endif
    return false;
}
} // namespace

void terminateAfterFatal() {
    // Flushed, not shut down: a worker thread (a room file being parsed, a texture being decoded) may
    // still be logging, and a shut-down logger is a null one it would crash on before the exit below.
    spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
    std::fflush(stdout);
    std::fflush(stderr);
    if (debuggerAttached()) {
        std::raise(SIGTRAP);
    }
    // Skip static destructors: the state that led here (a lost device, a half-built swapchain)
    // is not safe to tear down.
    std::_Exit(1);
}

} // namespace vesk::detail
