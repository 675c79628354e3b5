/*
 * Opens the SDL window, keeps it, and answers the Vulkan layer's questions about it. The
 * constructor starts SDL, replaces the X error handler, settles a size that fits the display,
 * creates the window, and only then switches to full screen and reads the sizes. The sizes it
 * stores are a snapshot from creation, while getFramebufferSize and isFullscreen ask SDL on each
 * call. The destructor closes the window and shuts SDL down, so whatever uses the window or a
 * surface made from it has to go first.
 */
#include "wsi/SDLWindow.hpp"

#include "core/Fatal.hpp"
#include "wsi/WindowFit.hpp"
#include "wsi/X11Errors.hpp"

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>
#include <spdlog/spdlog.h>

#include <string>

namespace vesk::wsi {

namespace {

// A request larger than the display is cut to it, with one warning; without display bounds (SDL cannot
// tell) the request stands.
WindowSize fitToPrimaryDisplay(WindowSize requested) {
    SDL_Rect usable{};
    // A failed primary display lookup gives display id 0, for which this call fails as well, so
    // one test covers both.
    if (!SDL_GetDisplayUsableBounds(SDL_GetPrimaryDisplay(), &usable)) {
        return requested;
    }
    // For example, 2560 x 1440 on a usable area of 1920 x 1040 opens at 1920 x 1040 with a
    // warning, while 800 x 600 passes through silently.
    const WindowFit fit = fitWindowToDisplay(requested, {usable.w, usable.h});
    if (fit.clamped) {
        spdlog::warn("Window {} x {} is larger than the display ({} x {}): opening {} x {}", requested.width,
                     requested.height, usable.w, usable.h, fit.size.width, fit.size.height);
    }
    return fit.size;
}

} // namespace

SDLWindow::SDLWindow(const WindowSpecification& spec) {
    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO)) {
        fatal("Failed to initialize windowing system.");
    }
    // Comes after SDL_Init, which picks the video driver this call looks at, and before the window
    // is created, so errors from creating it are already logged.
    logX11ErrorsInsteadOfExiting();

    int width = spec.width;
    int height = spec.height;
    // One unusable side replaces both: 1920 x 0 opens as 1280 x 720, not 1920 x 720. The fallback
    // still goes through the display fit below.
    if (width <= 0 || height <= 0) {
        spdlog::warn("No usable window size configured ({}x{}), opening a {}x{} window instead", width,
                     height, kFallbackWidth, kFallbackHeight);
        width = kFallbackWidth;
        height = kFallbackHeight;
    }
    const WindowSize fitted = fitToPrimaryDisplay({width, height});
    width = fitted.width;
    height = fitted.height;

    // The title view comes from a literal with static lifetime, but make the terminator explicit.
    std::string title(spec.title);
    // The Vulkan flag is what lets createSurface work on this window. With high pixel density the
    // framebuffer can have more pixels than the window has units, which is why the two sizes are
    // read separately.
    mWindow =
        SDL_CreateWindow(title.c_str(), width, height, SDL_WINDOW_VULKAN | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    if (mWindow == nullptr) {
        // The message is copied first because SDL_Quit may discard it. SDL is shut down here since
        // a destructor does not run for an object whose constructor never finished.
        std::string error = SDL_GetError();
        SDL_Quit();
        fatal("Failed to create the window: {}", errorText(error));
    }
    if (spec.fullscreen) {
        SDL_SetWindowFullscreen(mWindow, true);
        // Let the window system apply the switch before the sizes are read.
        SDL_SyncWindow(mWindow);
    }

    mContentScale = SDL_GetDisplayContentScale(SDL_GetPrimaryDisplay());
    // SDL reports a failed query as 0, which would shrink anything multiplied by the scale to
    // nothing.
    if (mContentScale <= 0.0f) {
        mContentScale = 1.0f;
    }
    SDL_GetWindowSize(mWindow, &mWindowWidth, &mWindowHeight);
    SDL_GetWindowSizeInPixels(mWindow, &mFramebufferWidth, &mFramebufferHeight);

    spdlog::info("Created Window\n\t- Title: {}\n\t- Window Size: {}\n\t- Framebuffer Size: {}", spec.title,
                 fmt::format("[w={}, h={}]", mWindowWidth, mWindowHeight),
                 fmt::format("[w={}, h={}]", mFramebufferWidth, mFramebufferHeight));
}

std::pair<int, int> SDLWindow::getFramebufferSize() const {
    // X11 keeps reporting the last size of an iconified window; nothing can be presented to it.
    if ((SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0) {
        return {0, 0};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(mWindow, &width, &height);
    return {width, height};
}

bool SDLWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SDLWindow::toggleFullscreen() {
    // The target is the opposite of SDL's present state, not of a remembered flag, so a switch
    // made by the window manager is taken into account.
    const bool fullscreen = !isFullscreen();
    if (!SDL_SetWindowFullscreen(mWindow, fullscreen)) {
        spdlog::warn("Could not switch full screen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
        return;
    }
    // The switch is asynchronous; waiting for it lets the size logged below be the new one.
    SDL_SyncWindow(mWindow);
    const auto [width, height] = getFramebufferSize();
    spdlog::info("Full screen {} [w={}, h={}]", fullscreen ? "on" : "off", width, height);
}

SDLWindow::~SDLWindow() {
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
    SDL_Quit();
}

std::expected<void, std::string> SDLWindow::createSurface(VkInstance instance, VkSurfaceKHR& surface) {
    // The surface belongs to the caller from here on and has to be destroyed before the instance.
    if (!SDL_Vulkan_CreateSurface(mWindow, instance, nullptr, &surface)) {
        return std::unexpected(std::string("Failed to create Vulkan Surface"));
    }
    return {};
}

std::expected<std::vector<const char*>, std::string> SDLWindow::getRequiredInstanceExtensions() const {
    Uint32 count = 0;
    const char* const* names = SDL_Vulkan_GetInstanceExtensions(&count);
    if (names == nullptr) {
        return std::unexpected(std::string("Failed to get Vulkan instance extensions required by GLFW."));
    }
    // Copies the array of pointers only, not the characters they point to.
    return std::vector<const char*>(names, names + count);
}

} // namespace vesk::wsi
