#include "wsi/SDLWindow.hpp"

#include "app/Fatal.hpp"

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>
#include <spdlog/spdlog.h>

#include <string>

namespace vesk::wsi {

SDLWindow::SDLWindow(const ApplicationSpecification& spec) {
    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO)) {
        fatal("Failed to initialize windowing system.");
    }

    int width = spec.width;
    int height = spec.height;
    if (width <= 0 || height <= 0) {
        spdlog::warn("No usable window size configured ({}x{}), opening a {}x{} window instead", width,
                     height, kFallbackWidth, kFallbackHeight);
        width = kFallbackWidth;
        height = kFallbackHeight;
    }

    // The title view comes from a literal with static lifetime, but make the terminator explicit.
    std::string title(spec.title);
    mWindow =
        SDL_CreateWindow(title.c_str(), width, height, SDL_WINDOW_VULKAN | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    if (mWindow == nullptr) {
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
    if (mContentScale <= 0.0f) {
        mContentScale = 1.0f;
    }
    SDL_GetWindowSize(mWindow, &mWindowWidth, &mWindowHeight);
    SDL_GetWindowSizeInPixels(mWindow, &mFramebufferWidth, &mFramebufferHeight);

    spdlog::info("Created Window\n\t- Title: {}\n\t- Window Size: {}\n\t- Framebuffer Size: {}", spec.title,
                 fmt::format("[w={}, h={}]", mWindowWidth, mWindowHeight),
                 fmt::format("[w={}, h={}]", mFramebufferWidth, mFramebufferHeight));
}

SDLWindow::~SDLWindow() {
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
    SDL_Quit();
}

std::expected<void, std::string> SDLWindow::createSurface(VkInstance instance, VkSurfaceKHR& surface) {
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
    return std::vector<const char*>(names, names + count);
}

} // namespace vesk::wsi
