/*
 * Swaps spdlog's default logger for one that writes into mStream, and restores the previous one on
 * destruction.
 */
#include "LogCapture.hpp"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

LogCapture::LogCapture() : mPrevious(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(mStream);
    // Trace level lets every message through.
    auto logger = std::make_shared<spdlog::logger>("capture", sink);
    logger->set_pattern("%l: %v");
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture() {
    spdlog::set_default_logger(mPrevious);
}
