#pragma once

#include "wsi/IWindow.hpp"
#include "wsi/WindowSpecification.hpp"

struct SDL_Window;

namespace vesk::wsi {

// The program's one window, on SDL3. The player cannot resize it, but the window manager can (full
// screen, minimise, a DPI change), so the drawable size is read from SDL whenever it is asked for.
class SDLWindow : public rhi::IWindow {
public:
    explicit SDLWindow(const WindowSpecification& spec);
    ~SDLWindow() override;
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    std::pair<int, int> getFramebufferSize() const override;
    std::expected<void, std::string> createSurface(VkInstance instance, VkSurfaceKHR& surface) override;
    std::expected<std::vector<const char*>, std::string> getRequiredInstanceExtensions() const override;

    SDL_Window* getNativeWindow() const { return mWindow; }
    float getContentScale() const { return mContentScale; }
    std::pair<int, int> getWindowSize() const { return {mWindowWidth, mWindowHeight}; }
    bool isFullscreen() const;
    // Switches between full screen and the window at run time (F11). The swapchain follows the new
    // size on its next frame.
    void toggleFullscreen();

    // The size used when the configuration gives none (0 or negative): SDL would open a 1 x 1 window.
    static constexpr int kFallbackWidth = 1280;
    static constexpr int kFallbackHeight = 720;

private:
    float mContentScale = 1.0f;
    int mWindowWidth = 0;
    int mWindowHeight = 0;
    int mFramebufferWidth = 0;
    int mFramebufferHeight = 0;
    SDL_Window* mWindow = nullptr;
};

} // namespace vesk::wsi
