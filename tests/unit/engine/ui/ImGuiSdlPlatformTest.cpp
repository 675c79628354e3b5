/*
 * Feeds hand-made SDL events to the ImGui platform layer and reads back what ImGui saw. Events go
 * through processEvent first and show up in the IO state only once a frame has begun, so each test
 * queues its input, runs a frame and then checks. The key translation is a free function and is
 * tested from a table, without a context.
 */
#include "ui/ImGuiSdlPlatform.hpp"
#include "KeyEvents.hpp"
#include "TestNames.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// An ImGui context with a built font atlas, so frames can run without a renderer.
class ImGuiSdlPlatformTest : public testing::Test {
protected:
    // The context must come first, because the IO settings, the font atlas and the platform object
    // all need a current one.
    ImGuiSdlPlatformTest() {
        ImGui::CreateContext();
        // Apply every queued event in the next frame, so one frame shows all of them.
        ImGui::GetIO().ConfigInputTrickleEventQueue = false;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels is what builds the atlas; the returned pointer and sizes are not
        // used further.
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        platform = std::make_unique<vesk::ui::ImGuiSdlPlatform>(nullptr);
    }
    ~ImGuiSdlPlatformTest() override {
        // Left to itself, the member would be destroyed after this body, when the context is
        // already gone.
        platform.reset();
        ImGui::DestroyContext();
    }

    // Runs one frame so queued input events reach the IO state; `during` sees the frame's input.
    void frame(const std::function<void()>& during = {}) {
        ImGui::GetIO().DisplaySize = ImVec2(800, 600);
        platform->newFrame();
        ImGui::NewFrame();
        if (during) {
            during();
        }
        // EndFrame resets the wheel values to zero, so they can only be checked from `during`.
        // Held keys and the mouse position last beyond it.
        ImGui::EndFrame();
    }

    std::unique_ptr<vesk::ui::ImGuiSdlPlatform> platform;
};

TEST_F(ImGuiSdlPlatformTest, MouseReachesImGui) {
    SDL_Event motion{};
    motion.type = SDL_EVENT_MOUSE_MOTION;
    motion.motion.x = 120.0f;
    motion.motion.y = 45.0f;
    SDL_Event press{};
    press.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    SDL_Event wheel{};
    wheel.type = SDL_EVENT_MOUSE_WHEEL;
    wheel.wheel.x = 1.0f;
    wheel.wheel.y = -2.0f;
    EXPECT_TRUE(platform->processEvent(motion));
    EXPECT_TRUE(platform->processEvent(press));
    EXPECT_TRUE(platform->processEvent(wheel));
    // The two libraries number buttons differently: SDL's right button is 3, ImGui's is 1. The
    // horizontal wheel changes sign on the way (1 becomes -1), the vertical one does not.
    frame([] {
        const ImGuiIO& io = ImGui::GetIO();
        EXPECT_FLOAT_EQ(io.MousePos.x, 120.0f);
        EXPECT_FLOAT_EQ(io.MousePos.y, 45.0f);
        EXPECT_TRUE(io.MouseDown[1]);
        EXPECT_FALSE(io.MouseDown[0]);
        EXPECT_FLOAT_EQ(io.MouseWheel, -2.0f);
        EXPECT_FLOAT_EQ(io.MouseWheelH, -1.0f);
    });

    SDL_Event leave{};
    leave.type = SDL_EVENT_WINDOW_MOUSE_LEAVE;
    platform->processEvent(leave);
    frame();
    // Leaving the window must clear the position; otherwise ImGui would go on hovering whatever
    // lay under 120, 45.
    EXPECT_FALSE(ImGui::IsMousePosValid());
}

TEST_F(ImGuiSdlPlatformTest, KeysWithModifiersAndText) {
    // No event for the Ctrl key itself is sent: KeyCtrl has to come from the modifiers carried by
    // the A event. The release below carries none, which must clear it again.
    platform->processEvent(test::keyEvent(SDLK_A, true, SDL_SCANCODE_A, SDL_KMOD_LCTRL));
    SDL_Event text{};
    text.type = SDL_EVENT_TEXT_INPUT;
    text.text.text = "hé";
    platform->processEvent(text);
    frame();
    EXPECT_TRUE(ImGui::IsKeyDown(ImGuiKey_A));
    EXPECT_TRUE(ImGui::GetIO().KeyCtrl);
    EXPECT_FALSE(ImGui::GetIO().KeyShift);

    platform->processEvent(test::keyEvent(SDLK_A, false, SDL_SCANCODE_A));
    frame();
    EXPECT_FALSE(ImGui::IsKeyDown(ImGuiKey_A));
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
}

TEST_F(ImGuiSdlPlatformTest, IgnoresEventsItDoesNotUse) {
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    EXPECT_FALSE(platform->processEvent(quit));
}

// Both codes are needed: with the keypad case the keycode says End, but the scancode shows that
// the key is keypad 1, and the scancode wins.
struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    ImGuiKey expected;
};
class ImGuiKeyMapping : public testing::TestWithParam<KeyCase> {};

TEST_P(ImGuiKeyMapping, MapsSdlKeys) {
    EXPECT_EQ(vesk::ui::imguiKeyFromSdl(GetParam().key, GetParam().scancode), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, ImGuiKeyMapping,
                         testing::Values(KeyCase{SDLK_A, SDL_SCANCODE_A, ImGuiKey_A},
                                         KeyCase{SDLK_Z, SDL_SCANCODE_Z, ImGuiKey_Z},
                                         KeyCase{SDLK_0, SDL_SCANCODE_0, ImGuiKey_0},
                                         KeyCase{SDLK_F12, SDL_SCANCODE_F12, ImGuiKey_F12},
                                         KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, ImGuiKey_Enter},
                                         KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, ImGuiKey_LeftArrow},
                                         KeyCase{SDLK_END, SDL_SCANCODE_KP_1, ImGuiKey_Keypad1},
                                         KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, ImGuiKey_RightShift},
                                         KeyCase{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, ImGuiKey_None}),
                         [](const auto& info) {
                             // SDL has an empty name for an unknown scancode, so that case is
                             // called KeyUnknown.
                             const std::string name =
                                 test::nameFromText(SDL_GetScancodeName(info.param.scancode));
                             return "Key" + (name.empty() ? std::string("Unknown") : name);
                         });

} // namespace
