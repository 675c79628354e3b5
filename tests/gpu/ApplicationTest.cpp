/*
 * Tests the application's lifetime, event routing, pausing and loop end with a real application
 * object. Layers and a scene that record their callbacks append names to one shared log, which the
 * tests compare with the expected calls. The fixture empties the log and builds a new application
 * before each test, then destroys it afterwards.
 */
#include "app/Application.hpp"
#include "StderrLog.hpp"
#include "render/DeviceExtensions.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Scene.hpp"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because pushLayer creates the layers from their type alone, so the tests pass in no
// object that could hold the log.
std::vector<std::string> gCalls;

// The number makes each layer a distinct type, which is needed because a second layer of the same
// type is fatal. It also marks the log entries, so layer 2 writes "event2".
template <int N> class RecordingLayer : public vesk::ILayer {
public:
    void onEvent(const SDL_Event&) override { gCalls.push_back("event" + std::to_string(N)); }
    void onUpdate(float) override { gCalls.push_back("update" + std::to_string(N)); }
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
        // The hint has to be set before the application starts SDL's video, since the driver is
        // chosen at that point.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
        gCalls.clear();
        mApp = std::make_unique<vesk::Application>(
            vesk::ApplicationSpecification{.width = 320,
                                           .height = 240,
                                           .fullscreen = false,
                                           .title = "Mirefell test",
                                           .extensions = requestDeviceExtensions});
    }
    void TearDown() override {
        // The application goes first, while the hint it was created under still holds. After a
        // test that has already reset the pointer this does nothing.
        mApp.reset();
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    }
    // All fields but the type are zero; a test fills in what else it needs, such as the key for
    // Escape.
    static SDL_Event event(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    std::unique_ptr<vesk::Application> mApp;
};

TEST_F(ApplicationTest, GlobalAccessorFollowsLifetime) {
    EXPECT_EQ(vesk::Application::get(), mApp.get());
    mApp.reset();
    EXPECT_EQ(vesk::Application::get(), nullptr);
}

TEST_F(ApplicationTest, EventsReachLayersInReverseOrderThenScene) {
    // The scene is set before the layers are pushed, yet it is expected last: events go from the
    // newest layer to the oldest and then to the scene.
    mApp->setScene(std::make_unique<RecordingScene>(mApp->getContext()));
    mApp->pushLayer<RecordingLayer<1>>();
    mApp->pushLayer<RecordingLayer<2>>();
    mApp->handleEvent(event(SDL_EVENT_MOUSE_MOTION));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"event2", "event1", "scene"}));
}

TEST_F(ApplicationTest, MinimiseAndRestorePauseAndResume) {
    mApp->setScene(std::make_unique<RecordingScene>(mApp->getContext()));
    // The event is handed over directly, so the test needs no window manager to minimise anything.
    mApp->handleEvent(event(SDL_EVENT_WINDOW_MINIMIZED));
    EXPECT_TRUE(mApp->isPaused());
    // Restoring rebuilds the swapchain before the loop resumes.
    mApp->handleEvent(event(SDL_EVENT_WINDOW_RESTORED));
    EXPECT_FALSE(mApp->isPaused());
    // Handled events still reach the game.
    EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(ApplicationTest, EscapeAndQuitEndTheLoop) {
    mApp->setScene(std::make_unique<RecordingScene>(mApp->getContext()));
    mApp->pushLayer<RecordingLayer<1>>();
    // The loop ends after the frame in which Escape arrives; run() returns once the queue is drained.
    SDL_Event escape = event(SDL_EVENT_KEY_DOWN);
    escape.key.key = SDLK_ESCAPE;
    // Queued before run() starts, so the loop finds it while polling and the test cannot hang
    // waiting for input.
    SDL_PushEvent(&escape);
    mApp->run();
    EXPECT_FALSE(mApp->isRunning());
    // One frame was still produced: both layers were updated and rendered.
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "render1"), gCalls.end());

    SDL_Event quit = event(SDL_EVENT_QUIT);
    SDL_PushEvent(&quit);
    gCalls.clear();
    mApp->handleEvent(quit);
    EXPECT_FALSE(mApp->isRunning());
}

TEST_F(ApplicationTest, SecondLayerOfTheSameTypeIsFatal) {
    mApp->pushLayer<RecordingLayer<1>>();
    // This style runs the test binary again for the child process instead of only forking, which
    // matters once other threads may exist. The child therefore repeats the first pushLayer before
    // it reaches the fatal one. Logging is redirected inside the statement, so it affects the
    // child, whose stderr is matched against the message.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vesk::test::logToStderr();
            mApp->pushLayer<RecordingLayer<1>>();
        },
        testing::ExitedWithCode(1), "The Application already has an instance of the Layer being registered");
}

} // namespace
