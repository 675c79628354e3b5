#pragma once

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace vesk::test {

// Death tests match their pattern against standard error, while the game logs to standard output:
// call this first inside the statement of EXPECT_EXIT / EXPECT_DEATH.
inline void logToStderr() {
    auto logger =
        std::make_shared<spdlog::logger>("stderr", std::make_shared<spdlog::sinks::stderr_sink_st>());
    logger->set_pattern("[%l] %v");
    spdlog::set_default_logger(logger);
}

} // namespace vesk::test
