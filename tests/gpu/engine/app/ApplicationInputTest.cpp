// The application's event routing with a real ImGui context: keys reach the game while ImGui holds the
// pointer, mouse events over a panel do not while the mouse is free.
#include "app/Application.hpp"
#include "render/DeviceExtensions.hpp"

#include "GpuContext.hpp"
#include <SDL3/SDL.h>

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

class CountingLayer : public vesk::ILayer {
public:
    void onEvent(const SDL_Event& event) override { received.push_back(event.type); }
    void onUpdate(float, const vesk::rhi::FrameInfo&) override {}
    void onRender(const vesk::rhi::FrameInfo&) override {}
    void onImGui() override {}
    std::vector<Uint32> received;
};

struct InputCase {
    const char* name;
    Uint32 type;
    bool overPanel;
    bool reachesGame;
};

class ApplicationInput : public testing::TestWithParam<InputCase> {
protected:
    void SetUp() override {
        mApp = test::makeOffscreenApplication(320, 240);
        mLayer = mApp->pushLayer<CountingLayer>();
        // The mouse is released (H): the pointer moves freely over the panels.
        SDL_SetWindowRelativeMouseMode(mApp->getNativeWindow(), false);
    }
    void TearDown() override {
        mApp.reset();
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    }
    std::unique_ptr<vesk::Application> mApp;
    CountingLayer* mLayer = nullptr;
};

TEST_P(ApplicationInput, RoutesByKindAndPanel) {
    const InputCase& c = GetParam();
    SDL_Event event{};
    event.type = c.type;
    if (c.type == SDL_EVENT_KEY_DOWN || c.type == SDL_EVENT_KEY_UP) {
        event.key.key = SDLK_K;
        event.key.scancode = SDL_SCANCODE_K;
    }
    // ImGui's verdict of the last frame: the pointer rests on one of its windows (it also asks for
    // the keyboard then, as it does while a panel is focused).
    ImGui::GetIO().WantCaptureMouse = c.overPanel;
    ImGui::GetIO().WantCaptureKeyboard = c.overPanel;
    mApp->handleEvent(event);
    EXPECT_EQ(mLayer->received.size(), c.reachesGame ? 1u : 0u)
        << c.name << (c.overPanel ? " over a panel" : " away from the panels");
}

INSTANTIATE_TEST_SUITE_P(
    , ApplicationInput,
    testing::Values(InputCase{"KeyDownOverPanel", SDL_EVENT_KEY_DOWN, true, true},
                    InputCase{"KeyUpOverPanel", SDL_EVENT_KEY_UP, true, true},
                    InputCase{"KeyDownAwayFromPanels", SDL_EVENT_KEY_DOWN, false, true},
                    InputCase{"ClickOverPanel", SDL_EVENT_MOUSE_BUTTON_DOWN, true, false},
                    InputCase{"ClickAwayFromPanels", SDL_EVENT_MOUSE_BUTTON_DOWN, false, true},
                    InputCase{"MotionOverPanel", SDL_EVENT_MOUSE_MOTION, true, false},
                    InputCase{"MotionAwayFromPanels", SDL_EVENT_MOUSE_MOTION, false, true}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace mirefell
