#include "app/Application.hpp"

#include "app/DebugLayer.hpp"
#include "app/InputRouting.hpp"
#include "input/Gamepads.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/SwapchainSupport.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Scene.hpp"
#include "ui/ImGuiPass.hpp"
#include "wsi/SDLWindow.hpp"

#include <SDL3/SDL.h>
#include <imgui.h>

#include <malloc.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>

namespace vesk {

namespace {

// Long enough to keep a paused game off the processor, short enough to notice a restore at once.
constexpr std::int32_t kPausedWaitMilliseconds = 100;

std::int64_t monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time this thread has used: what the main thread spends on a frame, whatever else the processor
// is busy with.
std::int64_t threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Nanoseconds this thread has spent ready to run but waiting for a processor, as Linux counts them;
// nothing where the system does not tell. On a busy machine this is how much of a start-up the
// other processes took.
std::optional<std::int64_t> processorWaitNanoseconds() {
    std::ifstream schedstat("/proc/thread-self/schedstat");
    std::int64_t running = 0;
    std::int64_t waiting = 0;
    if (schedstat >> running >> waiting) {
        return waiting;
    }
    return std::nullopt;
}

// Read while the process starts up, before main: start-up time is measured from here.
const std::int64_t gProcessStartNanoseconds = monotonicNanoseconds();
} // namespace

Application::Application(ApplicationSpecification spec) {
    mWindow = std::make_shared<wsi::SDLWindow>(wsi::WindowSpecification{
        .width = spec.width, .height = spec.height, .fullscreen = spec.fullscreen, .title = spec.title});
    mGamepads = std::make_unique<input::Gamepads>();
    mContext = rhi::VulkanContext::create(mWindow, spec.extensions, spec.vsync);
    auto pass = ImGuiPass::create({.window = mWindow, .context = mContext.get()});
    if (!pass) {
        fatal("Failed to initialize ImGui: {}", errorText(pass.error()));
    }
    mImGuiPass = std::move(*pass);
}

Application::~Application() {
    // The ImGui pass goes first: its device-idle wait makes the GPU quiet before layers and scene free
    // their resources.
    mImGuiPass.reset();
    mLayers.clear();
    mScene.reset();
    mContext.reset();
    // Gamepads close before the window shuts SDL down.
    mGamepads.reset();
    mWindow.reset();
}

SDL_Window* Application::getNativeWindow() const {
    return mWindow->getNativeWindow();
}

void Application::setScene(std::unique_ptr<Scene> scene) {
    mScene = std::move(scene);
}

float Application::clampFrameTime(std::int64_t elapsedNanoseconds) {
    float dt = static_cast<float>(elapsedNanoseconds) / 1e9f;
    if (dt > 0.1f) {
        return 0.1f;
    }
    if (dt < 0.001f) {
        return 0.001f;
    }
    return dt;
}

void Application::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_QUIT:
        mRunning = false;
        break;
    case SDL_EVENT_WINDOW_MINIMIZED:
        setPaused(true);
        break;
    case SDL_EVENT_WINDOW_RESTORED:
    case SDL_EVENT_WINDOW_SHOWN:
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
        // Back with a size: a swapchain for it first, so the first frame after the pause draws.
        if (mPaused && rhi::hasArea(mWindow->getFramebufferSize())) {
            mContext->recreateSwapchain();
            setPaused(false);
        }
        break;
    case SDL_EVENT_KEY_DOWN:
        if (event.key.key == SDLK_ESCAPE) {
            mRunning = false;
        } else if (event.key.key == SDLK_F11 && !event.key.repeat) {
            mWindow->toggleFullscreen();
        }
        break;
    default:
        break;
    }
    mGamepads->handleEvent(event);

    mImGuiPass->processEvent(event);
    const bool mouseCaptured = SDL_GetWindowRelativeMouseMode(mWindow->getNativeWindow());
    if (reachesGame(inputKindOf(event.type), mImGuiPass->wantsMouse(), mouseCaptured)) {
        for (auto it = mLayers.rbegin(); it != mLayers.rend(); ++it) {
            (*it)->onEvent(event);
        }
        if (mScene) {
            mScene->onEvent(event);
        }
    }
}

void Application::setPaused(bool paused) {
    if (paused == mPaused) {
        return;
    }
    mPaused = paused;
    spdlog::info(paused ? "Paused application loop." : "Resuming application loop.");
}

void Application::run() {
    // The overlay is drawn after every layer's passes, and the timings list passes in the order they
    // registered: registering here, once the layers have made theirs, keeps that order the frame's.
    mOverlayTimer = mContext->getGpuTimer()->registerPass("imgui", {90, 190, 200});
    pushLayer<DebugLayer>(mContext, mScene.get());
    for (const auto& layer : mLayers) {
        if (auto* debug = dynamic_cast<DebugLayer*>(layer.get())) {
            mDebugLayer = debug;
            break;
        }
    }

    mRunning = true;
    std::int64_t last = monotonicNanoseconds();
    while (mRunning) {
        std::int64_t now = monotonicNanoseconds();
        const float dt = mFixedFrameTime.value_or(clampFrameTime(now - last));
        last = now;

        SDL_Event event;
        // While paused nothing is drawn: sleep until the window manager has news instead of spinning.
        if (mPaused && SDL_WaitEventTimeout(&event, kPausedWaitMilliseconds)) {
            handleEvent(event);
        }
        while (SDL_PollEvent(&event)) {
            handleEvent(event);
        }
        // The events above are the quick path; the window's area has the last word, since a window
        // manager may take it away or give it back without a minimise or restore event.
        const bool hasArea = rhi::hasArea(mWindow->getFramebufferSize());
        if (mPaused == hasArea) {
            setPaused(!hasArea);
        }
        if (!mPaused) {
            renderFrame(dt);
        }
    }
}

void Application::renderFrame(float dt) {
    auto frame = mContext->beginFrame();
    if (!frame) {
        fatal("Failed to begin new frame: {}", errorText(frame.error()));
    }
    // No image this time (the window is changing size or has none): this frame is skipped.
    if (!frame->commandBuffer) {
        return;
    }
    const std::int64_t cpuStart = threadCpuNanoseconds();

    // The layers own the frame's game work (the game layer runs the game's tick); the scene only
    // holds the objects.
    for (auto& layer : mLayers) {
        layer->onUpdate(dt, *frame);
    }
    if (mDebugLayer != nullptr && mDebugLayer->isEnabled()) {
        mDebugLayer->onRender(*frame);
    } else {
        for (auto& layer : mLayers) {
            layer->onRender(*frame);
        }
    }

    // The debug view's panels while it is open, and whatever windows the layers keep open themselves.
    {
        const rhi::GpuTimer::Scope timed(mContext->getGpuTimer(), frame->commandBuffer, mOverlayTimer);
        mImGuiPass->drawOverlay(*frame, [this] {
            if (mDebugLayer != nullptr && mDebugLayer->isEnabled()) {
                drawOverlayWindow();
            }
            for (auto& layer : mLayers) {
                layer->onOverlay();
            }
        });
    }

    auto barrier = mContext->getSwapchain()->transition(
        frame->imageIndex,
        rhi::ImageState{.layout = vk::ImageLayout::ePresentSrcKHR, .access = {}, .stage = {}});
    frame->commandBuffer.pipelineBarrier2(
        vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
    mFrameCpuMilliseconds = static_cast<double>(threadCpuNanoseconds() - cpuStart) / 1.0e6;
    mContext->endFrame(*frame);
    if (!mFramePresented) {
        mFramePresented = true;
        onFirstFramePresented();
    }
}

void Application::onFirstFramePresented() {
    const std::int64_t startMilliseconds = (monotonicNanoseconds() - gProcessStartNanoseconds) / 1'000'000;
    if (const auto waited = processorWaitNanoseconds()) {
        spdlog::info("First frame presented {} ms after start, {} ms of them waiting for a processor",
                     startMilliseconds, *waited / 1'000'000);
    } else {
        spdlog::info("First frame presented {} ms after start", startMilliseconds);
    }
    // Start-up's scratch memory (parsed models, decoded pixels, the shader compilers' work) is
    // free by now but scattered through the heap, where the allocator would keep it resident for
    // good: hand those pages back.
    malloc_trim(0);
}

void Application::drawOverlayWindow() {
    ImGui::Begin("VESK Framework");
    ImGui::Text("GPU: %s", mContext->getDevice()->getName().c_str());
    float fps = ImGui::GetIO().Framerate;
    ImGui::Text("FPS: %.2f (%.2gms)", fps, fps > 0.0f ? 1000.0f / fps : 0.0f);
    ImGui::End();
    for (auto& layer : mLayers) {
        layer->onImGui();
    }
}

} // namespace vesk
