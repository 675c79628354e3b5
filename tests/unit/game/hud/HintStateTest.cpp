// The first game's hints: which show for what the player has done, and with which keys.
#include "hud/HintState.hpp"

#include "controls/Bindings.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

// The vectors are compared element by element, so `shown` gives the hints in the order
// visibleHints must return them, not just as a set.
struct HintCase {
    const char* name;
    HintFacts facts;
    std::vector<Hint> shown;
};

class Hints : public testing::TestWithParam<HintCase> {};

TEST_P(Hints, EachGoesWhenItsThingIsDone) {
    EXPECT_EQ(visibleHints(GetParam().facts), GetParam().shown) << GetParam().name;
}

// Facts left out of the braces keep their defaults, and the named ones must stay in the order
// HintFacts declares them. Most cases walk along one chain: Walk and Look start together, Swing
// waits until both are done, Map follows Swing and Menu follows Map. OpenChest stands outside that
// chain: with a closed chest near it comes last in the list, even at the very start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hints,
    testing::Values(
        HintCase{"Start", {}, {Hint::Objective, Hint::Walk, Hint::Look}},
        HintCase{"Walked", {.walked = true}, {Hint::Objective, Hint::Look}},
        HintCase{"WalkedAndLooked", {.walked = true, .looked = true}, {Hint::Objective, Hint::Swing}},
        HintCase{"Swung", {.walked = true, .looked = true, .swung = true}, {Hint::Objective, Hint::Map}},
        HintCase{"MapShown",
                 {.walked = true, .looked = true, .swung = true, .leftFirstRoom = true, .mapShown = true},
                 {Hint::Menu}},
        HintCase{"AllDone",
                 {.walked = true,
                  .looked = true,
                  .swung = true,
                  .leftFirstRoom = true,
                  .mapShown = true,
                  .menuOpened = true},
                 {}},
        HintCase{"ByTheChest",
                 {.walked = true,
                  .looked = true,
                  .swung = true,
                  .leftFirstRoom = true,
                  .mapShown = true,
                  .menuOpened = true,
                  .nearClosedChest = true},
                 {Hint::OpenChest}},
        HintCase{"ByTheChestAtOnce",
                 {.nearClosedChest = true},
                 {Hint::Objective, Hint::Walk, Hint::Look, Hint::OpenChest}}),
    [](const testing::TestParamInfo<HintCase>& info) { return info.param.name; });

// The text is asked for again after rebinding the same object, so names fixed at the defaults
// would fail the second half.
TEST(HintText, NamesTheBoundKeys) {
    Bindings bindings = Bindings::defaults();
    EXPECT_EQ(hintText(Hint::OpenChest, bindings), "E: open the chest");
    EXPECT_EQ(hintText(Hint::Walk, bindings), "W A S D: walk");
    EXPECT_EQ(hintText(Hint::Map, bindings), "Tab: the map");
    EXPECT_EQ(hintText(Hint::Menu, bindings), "P: the menu");
    EXPECT_EQ(hintText(Hint::Swing, bindings), "Click: swing the sword");
    bindings.bindKey(Action::Interact, SDLK_F);
    // Walk joins four key names with the forward key first, so only "W" becomes "Up".
    bindings.bindKey(Action::Forward, SDLK_UP);
    // The mouse button stays for Swing and the key is added to it, whereas F takes the place of E
    // above.
    bindings.bindKey(Action::Swing, SDLK_SPACE);
    EXPECT_EQ(hintText(Hint::OpenChest, bindings), "F: open the chest");
    EXPECT_EQ(hintText(Hint::Walk, bindings), "Up A S D: walk");
    EXPECT_EQ(hintText(Hint::Swing, bindings), "Click or Space: swing the sword");
    // The objective has no key to press, so its text carries no "key:" prefix.
    EXPECT_EQ(hintText(Hint::Objective, bindings), "Find and defeat the boss");
}

} // namespace

} // namespace mirefell
