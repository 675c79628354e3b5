#pragma once

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_video.h>
#include <imgui.h>

#include <array>
#include <cstdint>

namespace vesk::ui {

// Dear ImGui's platform side on SDL3: window events become ImGuiIO input, and every frame the
// display size, framebuffer scale, time step and mouse cursor are brought up to date.
// (The platform back end that ships with the ImGui package predates SDL 3.2 and does not compile.)
class ImGuiSdlPlatform {
public:
    // Needs a current ImGui context. The window may be null (events only, no display size).
    explicit ImGuiSdlPlatform(SDL_Window* window);
    ~ImGuiSdlPlatform();
    ImGuiSdlPlatform(const ImGuiSdlPlatform&) = delete;
    ImGuiSdlPlatform& operator=(const ImGuiSdlPlatform&) = delete;

    // Returns true when the event was of a kind ImGui listens to.
    bool processEvent(const SDL_Event& event);
    void newFrame();

private:
    void updateMouseCursor();

    SDL_Window* mWindow;
    std::uint64_t mLastCounter = 0;
    std::array<SDL_Cursor*, ImGuiMouseCursor_COUNT> mCursors{};
    ImGuiMouseCursor mLastCursor = ImGuiMouseCursor_COUNT;
};

// The ImGui key for an SDL key, ImGuiKey_None for keys ImGui has no name for.
ImGuiKey imguiKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

} // namespace vesk::ui
