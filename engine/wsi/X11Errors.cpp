/*
 * Replaces Xlib's fatal error handler with one that logs each error and counts it in an atomic,
 * which loggedX11ErrorCount reads. Built without VESK_HAS_X11, nothing is installed and the count
 * stays 0.
 */
#include "wsi/X11Errors.hpp"

#include <SDL3/SDL.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <string_view>

#ifdef VESK_HAS_X11
#include <X11/Xlib.h>
#endif

namespace vesk::wsi {

namespace {

std::atomic<int> gLoggedX11Errors{0};

#ifdef VESK_HAS_X11
int logX11Error(Display* display, XErrorEvent* event) {
    // XGetErrorText reads Xlib's own table; it sends no request, as a handler must not.
    char text[128] = {};
    XGetErrorText(display, event->error_code, text, sizeof(text));
    spdlog::warn("Ignored X error: {} (request {}.{}, resource 0x{:x})", text, event->request_code,
                 event->minor_code, event->resourceid);
    ++gLoggedX11Errors;
    // Xlib ignores the returned value.
    return 0;
}
#endif

} // namespace

void logX11ErrorsInsteadOfExiting() {
#ifdef VESK_HAS_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null until SDL's video side is initialized, and then no handler is installed.
    if (driver != nullptr && std::string_view(driver) == "x11") {
        XSetErrorHandler(logX11Error);
    }
#endif
}

int loggedX11ErrorCount() {
    return gLoggedX11Errors.load();
}

} // namespace vesk::wsi
