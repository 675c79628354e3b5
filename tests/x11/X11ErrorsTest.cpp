// The window layer against a real X server (a private Xvfb display, see tests/CMakeLists.txt).

#include "wsi/X11Errors.hpp"
#include "LogCapture.hpp"
#include "wsi/SDLWindow.hpp"
#include "wsi/WindowSpecification.hpp"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

// No client is given resource ids this high: no window has it.
constexpr Window kGoneWindow = 0x7ffffff0;

// A request naming a window that no longer exists (as after a window manager destroyed its frame)
// fails with BadWindow. Xlib's default handler would end the process here, failing the test.
TEST(X11Errors, AFailedRequestAboutAGoneWindowIsLoggedAndTheProgramGoesOn) {
    ASSERT_TRUE(SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11"));
    const vesk::wsi::WindowSpecification spec{.width = 320, .height = 240, .title = "X11Errors"};
    vesk::wsi::SDLWindow window(spec);
    auto* display = static_cast<Display*>(SDL_GetPointerProperty(
        SDL_GetWindowProperties(window.getNativeWindow()), SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr));
    ASSERT_NE(display, nullptr);

    const int before = vesk::wsi::loggedX11ErrorCount();
    std::string logged;
    {
        LogCapture log;
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, kGoneWindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        XSync(display, False);
        logged = log.text();
    }
    EXPECT_EQ(vesk::wsi::loggedX11ErrorCount(), before + 1);
    // One warning that names the error, the request and the window.
    EXPECT_TRUE(std::regex_match(
        logged,
        std::regex(
            R"(warning: Ignored X error: BadWindow.* \(request [0-9]+\.[0-9]+, resource 0x7ffffff0\)\n)")))
        << logged;

    // The connection still works: the window can be shown and synced.
    SDL_ShowWindow(window.getNativeWindow());
    EXPECT_TRUE(SDL_SyncWindow(window.getNativeWindow()));
    EXPECT_EQ(vesk::wsi::loggedX11ErrorCount(), before + 1);
}

} // namespace
