#include "app/Application.hpp"
#include "LogCapture.hpp"
#include "StderrLog.hpp"
#include "render/DeviceExtensions.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Scene.hpp"

#include "GpuContext.hpp"
#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mirefell {

namespace {

std::vector<std::string> gCalls;

template <int N> class RecordingLayer : public vesk::ILayer {
public:
    void onEvent(const SDL_Event&) override { gCalls.push_back("event" + std::to_string(N)); }
    void onUpdate(float, const vesk::rhi::FrameInfo&) override {
        gCalls.push_back("update" + std::to_string(N));
    }
    void onRender(const vesk::rhi::FrameInfo&) override { gCalls.push_back("render" + std::to_string(N)); }
    void onImGui() override {}
};

class RecordingScene : public vesk::Scene {
public:
    using Scene::Scene;
    void onEvent(const SDL_Event&) override { gCalls.push_back("scene"); }
};

// A whole application on SDL's offscreen video driver, which presents through a headless Vulkan surface.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        mApp = test::makeOffscreenApplication(320, 240);
    }
    void TearDown() override {
        mApp.reset();
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    }
    static SDL_Event event(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    std::unique_ptr<vesk::Application> mApp;
};

TEST_F(ApplicationTest, EventsReachLayersInReverseOrderThenScene) {
    mApp->setScene(std::make_unique<RecordingScene>(mApp->getContext()));
    mApp->pushLayer<RecordingLayer<1>>();
    mApp->pushLayer<RecordingLayer<2>>();
    mApp->handleEvent(event(SDL_EVENT_MOUSE_MOTION));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"event2", "event1", "scene"}));
}

TEST_F(ApplicationTest, MinimiseAndRestorePauseAndResume) {
    mApp->setScene(std::make_unique<RecordingScene>(mApp->getContext()));
    const vk::SwapchainKHR before = mApp->getContext()->getSwapchain()->getHandle();
    LogCapture log;
    mApp->handleEvent(event(SDL_EVENT_WINDOW_MINIMIZED));
    EXPECT_TRUE(mApp->isPaused());
    EXPECT_NE(log.text().find("info: Paused application loop.\n"), std::string::npos);
    EXPECT_EQ(log.text().find("Resuming"), std::string::npos);
    EXPECT_EQ(mApp->getContext()->getSwapchain()->getHandle(), before);
    // Restoring rebuilds the swapchain before the loop resumes.
    mApp->handleEvent(event(SDL_EVENT_WINDOW_RESTORED));
    EXPECT_FALSE(mApp->isPaused());
    EXPECT_GT(log.text().find("info: Resuming application loop.\n"), log.text().find("Paused"));
    EXPECT_NE(log.text().find("info: Resuming application loop.\n"), std::string::npos);
    EXPECT_NE(mApp->getContext()->getSwapchain()->getHandle(), before);
    // Handled events still reach the game.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"scene", "scene"}));
}

// Ends the loop with `fallback` if it is still running after a few frames, so a loop that ignores the
// event under test fails the test instead of hanging it.
class LoopGuardLayer : public vesk::ILayer {
public:
    explicit LoopGuardLayer(Uint32 fallback) : mFallback(fallback) {}
    void onEvent(const SDL_Event&) override {}
    void onUpdate(float, const vesk::rhi::FrameInfo&) override {
        if (++mFrames == 5) {
            SDL_Event stop{};
            stop.type = mFallback;
            stop.key.key = SDLK_ESCAPE;
            SDL_PushEvent(&stop);
        }
    }
    void onRender(const vesk::rhi::FrameInfo&) override {}
    void onImGui() override {}

private:
    Uint32 mFallback;
    int mFrames = 0;
};

struct EndCase {
    const char* name;
    Uint32 type;
    SDL_Keycode key;
    Uint32 fallback; // the other way out, taken by the guard
    long frames;
};

class ApplicationLoopEnd : public ApplicationTest, public testing::WithParamInterface<EndCase> {};

// The loop ends after the frame in which the event arrives: Escape and Quit in the first frame, with
// every layer updated and rendered once; another key leaves the loop running until the guard steps in.
TEST_P(ApplicationLoopEnd, AfterTheFrameOfTheEvent) {
    mApp->setScene(std::make_unique<RecordingScene>(mApp->getContext()));
    mApp->pushLayer<RecordingLayer<1>>();
    mApp->pushLayer<LoopGuardLayer>(GetParam().fallback);
    SDL_Event end = event(GetParam().type);
    end.key.key = GetParam().key;
    ASSERT_TRUE(SDL_PushEvent(&end));
    mApp->run();
    EXPECT_FALSE(mApp->isRunning());
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "update1"), GetParam().frames);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "render1"), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ApplicationLoopEnd,
    testing::Values(EndCase{"Escape", SDL_EVENT_KEY_DOWN, SDLK_ESCAPE, SDL_EVENT_QUIT, 1},
                    EndCase{"Quit", SDL_EVENT_QUIT, SDLK_UNKNOWN, SDL_EVENT_KEY_DOWN, 1},
                    // The guard's Escape, sent in frame 5, ends the loop after frame 6.
                    EndCase{"OtherKey", SDL_EVENT_KEY_DOWN, SDLK_Q, SDL_EVENT_KEY_DOWN, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the frame times the loop hands out and ends the run from the third frame on.
class FrameTimeLayer : public vesk::ILayer {
public:
    void onEvent(const SDL_Event&) override {}
    void onUpdate(float dt, const vesk::rhi::FrameInfo&) override {
        times.push_back(dt);
        if (times.size() == 3) {
            SDL_Event quit{};
            quit.type = SDL_EVENT_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void onRender(const vesk::rhi::FrameInfo&) override {}
    void onImGui() override {}
    std::vector<float> times;
};

// A scripted run (the timedemo) fixes the clock: the layers, so the game's tick and every object it
// moves, advance by the fixed step however long the frames really take.
TEST_F(ApplicationTest, FixedFrameTimeReachesTheLayers) {
    mApp->setScene(std::make_unique<vesk::Scene>(mApp->getContext()));
    const FrameTimeLayer* layer = mApp->pushLayer<FrameTimeLayer>();
    mApp->setFixedFrameTime(0.05f);
    mApp->run();
    // The frame in which the quit arrives still runs.
    ASSERT_GE(layer->times.size(), 3u);
    EXPECT_EQ(layer->times, std::vector<float>(layer->times.size(), 0.05f));
}

TEST_F(ApplicationTest, SecondLayerOfTheSameTypeIsFatal) {
    mApp->pushLayer<RecordingLayer<1>>();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vesk::test::logToStderr();
            mApp->pushLayer<RecordingLayer<1>>();
        },
        testing::ExitedWithCode(1), "The Application already has an instance of the Layer being registered");
}

} // namespace

} // namespace mirefell
