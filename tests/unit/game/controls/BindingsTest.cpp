// The player's key and button bindings: rebinding keeps one action per key, and config.txt carries
// them by name both ways.
#include "controls/Bindings.hpp"
#include "LogCapture.hpp"
#include "controls/BindingsConfig.hpp"
#include "settings/SettingsFile.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace mirefell {

namespace {

// Starts from Bindings::defaults(), rebinds, and looks the result up both by action and by key or
// button, so that a swap recorded in one direction alone fails. The table of cases drives bindKey,
// and a shorter test holds bindButton to the same swap rule. The config tests turn bindings into
// text with bindingChanges and editConfigText, read text back with parseSettings, and compare
// whole Bindings values. Expected values lean on the default layout, so a changed default means
// changed rows here.
struct RebindCase {
    const char* name;
    Action action;
    SDL_Keycode key;
    std::optional<Action> moved; // the action that had the key and took the old one
    // Read only when moved holds an action; the other rows fill it with SDLK_UNKNOWN.
    SDL_Keycode movedTo;         // what that action holds afterwards
};

class Rebinding : public testing::TestWithParam<RebindCase> {};

TEST_P(Rebinding, NeverLeavesTwoActionsOnOneKey) {
    const RebindCase& c = GetParam();
    Bindings bindings = Bindings::defaults();
    // Must be read before bindKey overwrites it. In SwapsWithBack it is W: Forward takes S, and
    // Back, which had S, must end up on W.
    const SDL_Keycode old = bindings.key(c.action);
    EXPECT_EQ(bindings.bindKey(c.action, c.key), c.moved) << c.name;
    EXPECT_EQ(bindings.key(c.action), c.key) << c.name;
    // SDLK_UNKNOWN means unbound and several actions can hold it at once, so looking it up could
    // not lead back to one action.
    if (c.key != SDLK_UNKNOWN) {
        EXPECT_EQ(bindings.actionOfKey(c.key), c.action) << c.name;
    }
    if (c.moved) {
        EXPECT_EQ(bindings.key(*c.moved), c.movedTo) << c.name;
        EXPECT_EQ(c.movedTo, old) << c.name << ": the moved action takes the old key";
    }
    std::set<SDL_Keycode> keys;
    for (Action action : allActions()) {
        const SDL_Keycode key = bindings.key(action);
        // insert reports false for a key already in the set, which is how a duplicate shows. The
        // test for SDLK_UNKNOWN comes first and keeps unbound actions out of the set; after
        // UnbindingMovesNothing both Interact and Swing are unbound, and that is no clash.
        EXPECT_TRUE(key == SDLK_UNKNOWN || keys.insert(key).second)
            << c.name << ": two actions on " << keyConfigName(key);
    }
}

// A swap hands over whatever the action held, even nothing: Swing starts without a key, so when it
// takes P, Pause is reported as moved and is left unbound. SameKey binds W to the action that
// already has it, which must not count as a move.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebinding,
    testing::Values(
        RebindCase{"FreeKey", Action::Forward, SDLK_UP, std::nullopt, SDLK_UNKNOWN},
        RebindCase{"SameKey", Action::Forward, SDLK_W, std::nullopt, SDLK_UNKNOWN},
        RebindCase{"SwapsWithBack", Action::Forward, SDLK_S, Action::Back, SDLK_W},
        RebindCase{"SwapsAcrossKinds", Action::Map, SDLK_E, Action::Interact, SDLK_TAB},
        RebindCase{"UnboundActionTakesAKey", Action::Swing, SDLK_F, std::nullopt, SDLK_UNKNOWN},
        RebindCase{"UnboundActionTakesATakenKey", Action::Swing, SDLK_P, Action::Pause, SDLK_UNKNOWN},
        RebindCase{"UnbindingMovesNothing", Action::Interact, SDLK_UNKNOWN, std::nullopt, SDLK_UNKNOWN}),
    [](const testing::TestParamInfo<RebindCase>& info) { return info.param.name; });

TEST(Bindings, ButtonsSwapLikeKeys) {
    Bindings bindings = Bindings::defaults();
    // By default Pause is on START and Map on BACK, so Pause taking BACK pushes Map to START.
    EXPECT_EQ(bindings.bindButton(Action::Pause, SDL_GAMEPAD_BUTTON_BACK), Action::Map);
    EXPECT_EQ(bindings.button(Action::Map), SDL_GAMEPAD_BUTTON_START);
    EXPECT_EQ(bindings.actionOfButton(SDL_GAMEPAD_BUTTON_BACK), Action::Pause);
    EXPECT_EQ(bindings.actionOfButton(SDL_GAMEPAD_BUTTON_INVALID), std::nullopt)
        << "unbound actions share the empty button, which presses nothing";
    bindings.resetToDefaults();
    EXPECT_EQ(bindings, Bindings::defaults());
}

TEST(Bindings, DefaultsAreTheKeysTheGameAlwaysHad) {
    const Bindings bindings = Bindings::defaults();
    EXPECT_EQ(bindings.actionOfKey(SDLK_W), Action::Forward);
    EXPECT_EQ(bindings.actionOfKey(SDLK_E), Action::Interact);
    EXPECT_EQ(bindings.actionOfKey(SDLK_RETURN), Action::Confirm);
    EXPECT_EQ(bindings.actionOfKey(SDLK_SPACE), std::nullopt) << "free flight keeps its own keys";
    EXPECT_EQ(bindings.keyName(Action::Map), "Tab");
    EXPECT_EQ(bindings.keyName(Action::Swing), "") << "the mouse swings";
    EXPECT_EQ(bindings.actionOfButton(SDL_GAMEPAD_BUTTON_WEST), Action::Swing);
    EXPECT_EQ(bindings.actionOfButton(SDL_GAMEPAD_BUTTON_START), Action::Pause);
}

// Goes through the full settings parser, as a real config.txt would. Actions the text does not
// mention keep their defaults, which lets the tests below pass only a few lines.
Bindings readBindings(const std::string& text) {
    std::istringstream in(text);
    return parseSettings(in).bindings;
}

// What the Controls screen saves, the next start reads back.
TEST(BindingsConfig, RoundTripThroughConfigText) {
    Bindings bindings = Bindings::defaults();
    bindings.bindKey(Action::Forward, SDLK_UP);
    bindings.bindKey(Action::Swing, SDLK_SPACE);
    bindings.bindKey(Action::Map, SDLK_M);
    bindings.bindButton(Action::Interact, SDL_GAMEPAD_BUTTON_EAST);
    bindings.bindButton(Action::Forward, SDL_GAMEPAD_BUTTON_DPAD_UP);
    // An unbound button has to be written out as none. If the line were left out, reading would
    // fall back to the default START and the round trip would lose the change.
    bindings.bindButton(Action::Pause, SDL_GAMEPAD_BUTTON_INVALID);
    const auto text = editConfigText("width=800\n", bindingChanges(bindings));
    ASSERT_TRUE(text) << text.error();
    EXPECT_NE(text->find("bind_forward=Up\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("pad_bind_pause=none\n"), std::string::npos) << *text;
    EXPECT_EQ(readBindings(*text), bindings) << *text;
    // Untouched defaults must survive too, here written into an empty text instead of one that
    // already holds a setting.
    EXPECT_EQ(readBindings(*editConfigText("", bindingChanges(Bindings::defaults()))), Bindings::defaults());
}

TEST(BindingsConfig, NamesReadInAnyCaseAndSwap) {
    // Forward leaves W for Up, so Back can take W without a swap. START still belongs to Pause
    // when Map asks for it, and that pair does swap.
    const Bindings bindings = readBindings("bind_forward=up\nbind_back=W\npad_bind_map=START\n");
    EXPECT_EQ(bindings.key(Action::Forward), SDLK_UP);
    EXPECT_EQ(bindings.key(Action::Back), SDLK_W);
    EXPECT_EQ(bindings.button(Action::Map), SDL_GAMEPAD_BUTTON_START);
    EXPECT_EQ(bindings.button(Action::Pause), SDL_GAMEPAD_BUTTON_BACK) << "swapped with the map's";
}

TEST(BindingsConfig, BadNameWarnsOnceAndKeepsTheDefault) {
    // Has to exist before the text is parsed, or the warnings would be logged uncaptured.
    LogCapture log;
    const Bindings bindings = readBindings("bind_forward=Upp\npad_bind_swing=trigger\n");
    EXPECT_EQ(bindings, Bindings::defaults());
    const std::string text = log.text();
    EXPECT_NE(text.find("config.txt: ignoring bind_forward=Upp (expected a key's name"), std::string::npos)
        << text;
    EXPECT_NE(text.find("config.txt: ignoring pad_bind_swing=trigger (expected a gamepad button"),
              std::string::npos)
        << text;
    // The searches above would still pass if a warning were repeated. Two newlines for two bad
    // lines prove one message each and nothing else logged.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

} // namespace

} // namespace mirefell
