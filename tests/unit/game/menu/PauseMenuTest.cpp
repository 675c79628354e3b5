// The pause menu's screens: where each input takes the player and what the game is told to do.
#include "menu/PauseMenu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mirefell::MenuCommand;
using mirefell::MenuItem;
using mirefell::MenuScreen;
using mirefell::PauseMenu;

// One input of the player: the pause key, the back key or an item chosen on the main screen.
struct Input {
    // Toggle and Back need no item, so they leave it at its default and nothing reads it.
    enum Kind { Toggle, Back, Choose } kind;
    MenuItem item = MenuItem::Resume;
};

struct MenuCase {
    const char* name;
    std::vector<Input> inputs;
    MenuScreen screen;       // after all inputs
    MenuCommand lastCommand; // of the last input
};

class PauseMenuFlow : public testing::TestWithParam<MenuCase> {};

TEST_P(PauseMenuFlow, EndsOnTheScreenWithTheCommand) {
    const MenuCase& c = GetParam();
    // Each case starts with a new, closed menu, so its list must hold every input needed to reach
    // the screen in question.
    PauseMenu menu;
    // Overwritten by each input, so only the last answer is compared. Toggle, Settings, toggle
    // gives Pause, None and then Resume, and the case expects Resume. An empty input list would
    // leave None.
    MenuCommand command = MenuCommand::None;
    for (const Input& input : c.inputs) {
        switch (input.kind) {
        case Input::Toggle:
            command = menu.toggle();
            break;
        case Input::Back:
            command = menu.back();
            break;
        case Input::Choose:
            command = menu.choose(input.item);
            break;
        }
    }
    EXPECT_EQ(menu.screen(), c.screen) << c.name;
    EXPECT_EQ(command, c.lastCommand) << c.name;
    // isOpen must agree with screen: true on Main, Settings and Controls alike, false only when
    // closed.
    EXPECT_EQ(menu.isOpen(), c.screen != MenuScreen::Closed) << c.name;
}

// Short names that keep each row of the table below readable as a sequence of inputs.
constexpr Input kToggle{Input::Toggle};
constexpr Input kBack{Input::Back};
constexpr Input choose(MenuItem item) {
    return {Input::Choose, item};
}

// Back climbs one level, from a sub screen to Main and from Main to the game, whereas the pause
// key closes the menu from any screen and later reopens it on Main. An input that does not apply
// returns None and leaves the screen alone, as Quit does on Settings. NewDungeon closes the menu
// along with its command, but Quit leaves Main open.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseMenuFlow,
    testing::Values(
        MenuCase{"PauseOpensTheMainScreen", {kToggle}, MenuScreen::Main, MenuCommand::Pause},
        MenuCase{"PauseAgainResumes", {kToggle, kToggle}, MenuScreen::Closed, MenuCommand::Resume},
        MenuCase{"BackWhilePlayingDoesNothing", {kBack}, MenuScreen::Closed, MenuCommand::None},
        MenuCase{"BackOnTheMainScreenResumes", {kToggle, kBack}, MenuScreen::Closed, MenuCommand::Resume},
        MenuCase{"ResumeItem", {kToggle, choose(MenuItem::Resume)}, MenuScreen::Closed, MenuCommand::Resume},
        MenuCase{
            "SettingsItem", {kToggle, choose(MenuItem::Settings)}, MenuScreen::Settings, MenuCommand::None},
        MenuCase{
            "ControlsItem", {kToggle, choose(MenuItem::Controls)}, MenuScreen::Controls, MenuCommand::None},
        MenuCase{"BackFromSettingsToMain",
                 {kToggle, choose(MenuItem::Settings), kBack},
                 MenuScreen::Main,
                 MenuCommand::None},
        MenuCase{"BackFromControlsToMain",
                 {kToggle, choose(MenuItem::Controls), kBack},
                 MenuScreen::Main,
                 MenuCommand::None},
        MenuCase{"PauseOnASubScreenResumes",
                 {kToggle, choose(MenuItem::Settings), kToggle},
                 MenuScreen::Closed,
                 MenuCommand::Resume},
        MenuCase{"NewDungeonClosesAndRestarts",
                 {kToggle, choose(MenuItem::NewDungeon)},
                 MenuScreen::Closed,
                 MenuCommand::NewDungeon},
        MenuCase{"QuitQuits", {kToggle, choose(MenuItem::Quit)}, MenuScreen::Main, MenuCommand::Quit},
        MenuCase{
            "ItemsAreIgnoredWhilePlaying", {choose(MenuItem::Quit)}, MenuScreen::Closed, MenuCommand::None},
        MenuCase{"MainItemsAreIgnoredOnSettings",
                 {kToggle, choose(MenuItem::Settings), choose(MenuItem::Quit)},
                 MenuScreen::Settings,
                 MenuCommand::None},
        MenuCase{"ReopensOnTheMainScreen",
                 {kToggle, choose(MenuItem::Settings), kToggle, kToggle},
                 MenuScreen::Main,
                 MenuCommand::Pause}),
    [](const auto& info) { return std::string(info.param.name); });

// The items and their labels come from the class itself, without a menu object. Copying the labels
// into strings compares their text, so a changed wording, a changed order or an added item fails.
TEST(PauseMenuItems, AreTheFiveInOrderWithTheirLabels) {
    const auto items = PauseMenu::mainItems();
    std::vector<std::string> labels;
    for (const MenuItem item : items) {
        labels.emplace_back(PauseMenu::label(item));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Resume", "Settings", "Controls", "New dungeon", "Quit"}));
}

} // namespace
