#pragma once

#include "app/ApplicationSpecification.hpp"
#include "app/ILayer.hpp"
#include "core/Fatal.hpp"
#include "rhi/GpuTimer.hpp"

#include <SDL3/SDL_events.h>

#include <memory>
#include <optional>
#include <vector>

struct SDL_Window;

namespace vesk {

namespace rhi {
class VulkanContext;
}
namespace wsi {
class SDLWindow;
}
namespace input {
class Gamepads;
}
class Scene;
class DebugLayer;
class ImGuiPass;

// The application: window, Vulkan context, ImGui pass, scene, layers and the main loop. Whoever needs a
// part of it is handed that part when made; there is no global way back to it.
class Application {
public:
    explicit Application(ApplicationSpecification spec);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::shared_ptr<rhi::VulkanContext>& getContext() { return mContext; }
    Scene* getScene() const { return mScene.get(); }
    SDL_Window* getNativeWindow() const;
    const std::shared_ptr<wsi::SDLWindow>& getWindow() const { return mWindow; }
    const input::Gamepads& getGamepads() const { return *mGamepads; }

    void setScene(std::unique_ptr<Scene> scene);

    // Each layer type may be registered once.
    template <typename T, typename... Args> T* pushLayer(Args&&... args) {
        for (const auto& layer : mLayers) {
            if (dynamic_cast<T*>(layer.get()) != nullptr) {
                fatal("The Application already has an instance of the Layer being registered");
            }
        }
        auto layer = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = layer.get();
        mLayers.push_back(std::move(layer));
        return raw;
    }

    void run();

    // One iteration of the loop's event step; exposed so tests can feed pushed SDL events through it.
    // Minimising pauses the loop; a restore with a size rebuilds the swapchain and resumes. F11
    // toggles full screen. Keys always reach the layers and the scene; mouse events do not while the
    // pointer is free and over an overlay panel.
    void handleEvent(const SDL_Event& event);
    bool isRunning() const { return mRunning; }
    bool isPaused() const { return mPaused; }

    // CPU time the main thread spent on the last frame's updates and command recording, in
    // milliseconds (submitting and presenting, where a software device renders, are not counted).
    double getFrameCpuMilliseconds() const { return mFrameCpuMilliseconds; }

    // The frame time the loop uses: nanoseconds elapsed, clamped to [0.001, 0.1] seconds.
    static float clampFrameTime(std::int64_t elapsedNanoseconds);
    // From now on every frame advances the layers and the scene by exactly `seconds`, however long it
    // took, so a scripted run plays the same on every machine; none goes back to the measured time.
    void setFixedFrameTime(std::optional<float> seconds) { mFixedFrameTime = seconds; }

private:
    void renderFrame(float dt);
    // Logs how long start-up took and hands start-up's scratch memory back to the system.
    void onFirstFramePresented();
    // Logs the change: "Paused application loop." / "Resuming application loop.".
    void setPaused(bool paused);
    void drawOverlayWindow();

    bool mRunning = false;
    bool mPaused = false;
    // The first frame after start-up logs how long start-up took.
    bool mFramePresented = false;
    double mFrameCpuMilliseconds = 0.0;
    std::optional<float> mFixedFrameTime;
    std::unique_ptr<Scene> mScene;
    DebugLayer* mDebugLayer = nullptr;
    std::vector<std::unique_ptr<ILayer>> mLayers;
    std::unique_ptr<ImGuiPass> mImGuiPass;
    rhi::GpuTimer::PassId mOverlayTimer;
    std::shared_ptr<rhi::VulkanContext> mContext;
    std::shared_ptr<wsi::SDLWindow> mWindow;
    std::unique_ptr<input::Gamepads> mGamepads;
};

} // namespace vesk
