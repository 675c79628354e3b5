/*
 * Checks the two steps that decide whether an SDL event goes to the game or stays with the
 * overlay. The first sorts the raw event type into a kind; the second combines that kind with two
 * flags, whether the overlay wants the mouse and whether the mouse is captured. The steps are
 * tested apart, so the routing cases need no SDL event.
 */
#include "app/InputRouting.hpp"

#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using vesk::InputKind;

struct KindCase {
    const char* name;
    // Held as a plain integer, the type of the field in an SDL event, so constants from different
    // event groups fit one table.
    std::uint32_t eventType;
    InputKind expected;
};

class InputKindOf : public testing::TestWithParam<KindCase> {};

TEST_P(InputKindOf, SortsSdlEvents) {
    EXPECT_EQ(vesk::inputKindOf(GetParam().eventType), GetParam().expected) << GetParam().name;
}

// The empty first argument leaves out the instance prefix, so a test is called
// InputKindOf.SortsSdlEvents/KeyDown. Window events and quit share the kind Other, since routing
// treats them alike.
INSTANTIATE_TEST_SUITE_P(
    , InputKindOf,
    testing::Values(KindCase{"KeyDown", SDL_EVENT_KEY_DOWN, InputKind::Keyboard},
                    KindCase{"KeyUp", SDL_EVENT_KEY_UP, InputKind::Keyboard},
                    KindCase{"TextInput", SDL_EVENT_TEXT_INPUT, InputKind::Keyboard},
                    KindCase{"ButtonDown", SDL_EVENT_MOUSE_BUTTON_DOWN, InputKind::MouseButton},
                    KindCase{"ButtonUp", SDL_EVENT_MOUSE_BUTTON_UP, InputKind::MouseButton},
                    KindCase{"Motion", SDL_EVENT_MOUSE_MOTION, InputKind::MouseMotion},
                    KindCase{"Wheel", SDL_EVENT_MOUSE_WHEEL, InputKind::MouseWheel},
                    KindCase{"Quit", SDL_EVENT_QUIT, InputKind::Other},
                    KindCase{"Minimised", SDL_EVENT_WINDOW_MINIMIZED, InputKind::Other},
                    KindCase{"FocusLost", SDL_EVENT_WINDOW_FOCUS_LOST, InputKind::Other}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

struct RouteCase {
    const char* name;
    InputKind kind;
    // Matters for the mouse kinds only; keyboard and other events pass whatever it says.
    bool overlayWantsMouse;
    // Outranks the overlay flag: with both set, a click still reaches the game.
    bool mouseCaptured;
    bool expected;
};

class ReachesGame : public testing::TestWithParam<RouteCase> {};

// The rule behind the table: keyboard and other events always pass, while a button, motion or
// wheel event passes if the mouse is captured or the overlay does not want it.
TEST_P(ReachesGame, FollowsTheRoutingRule) {
    const RouteCase& c = GetParam();
    EXPECT_EQ(vesk::reachesGame(c.kind, c.overlayWantsMouse, c.mouseCaptured), c.expected)
        << c.name << ": overlay wants mouse " << c.overlayWantsMouse << ", mouse captured "
        << c.mouseCaptured;
}

// The same click with the overlay wanting the mouse is held back when the mouse is free and passes
// when it is captured, so neither flag decides alone. The wheel has no captured case here; buttons
// and motion do.
INSTANTIATE_TEST_SUITE_P(
    , ReachesGame,
    testing::Values(
        // The game's keys (K, H, W/A/S/D) work while the pointer rests on a panel.
        RouteCase{"KeyOverPanel", InputKind::Keyboard, true, false, true},
        RouteCase{"KeyOverPanelCaptured", InputKind::Keyboard, true, true, true},
        RouteCase{"KeyAwayFromPanels", InputKind::Keyboard, false, false, true},
        // A click on a panel is the panel's: no sword swing.
        RouteCase{"ClickOverPanel", InputKind::MouseButton, true, false, false},
        RouteCase{"ClickAwayFromPanels", InputKind::MouseButton, false, false, true},
        RouteCase{"ClickCaptured", InputKind::MouseButton, false, true, true},
        // A captured mouse belongs to the game even if ImGui still thinks it hovers a panel.
        RouteCase{"ClickCapturedOverStalePanel", InputKind::MouseButton, true, true, true},
        // Moving over a panel with the mouse released does not turn the camera.
        RouteCase{"MotionOverPanel", InputKind::MouseMotion, true, false, false},
        RouteCase{"MotionAwayFromPanels", InputKind::MouseMotion, false, false, true},
        RouteCase{"MotionCaptured", InputKind::MouseMotion, true, true, true},
        RouteCase{"WheelOverPanel", InputKind::MouseWheel, true, false, false},
        RouteCase{"WheelAwayFromPanels", InputKind::MouseWheel, false, false, true},
        // Window events and quit always reach the game.
        RouteCase{"WindowEventOverPanel", InputKind::Other, true, false, true},
        RouteCase{"WindowEventCaptured", InputKind::Other, false, true, true}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

} // namespace
