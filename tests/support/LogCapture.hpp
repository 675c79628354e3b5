#pragma once
// Redirects the default logger into a string for the lifetime of the object, message text only.

#include <spdlog/logger.h>

#include <memory>
#include <sstream>
#include <string>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged so far, one "level: message" per line.
    std::string text() const { return mStream.str(); }

private:
    std::ostringstream mStream;
    std::shared_ptr<spdlog::logger> mPrevious;
};
