/*
 * Keeps one value, the current screen, and turns each input into a new screen plus a command for
 * the caller to carry out. Moves between open screens yield None because the game stays paused;
 * opening, closing and quitting yield something to do.
 */
#include "menu/PauseMenu.hpp"

#include <array>

namespace mirefell {

namespace {

// Static storage keeps the span returned by mainItems() valid for the whole run.
constexpr std::array kMainItems{MenuItem::Resume, MenuItem::Settings, MenuItem::Controls,
                                MenuItem::NewDungeon, MenuItem::Quit};

} // namespace

MenuCommand PauseMenu::toggle() {
    if (isOpen()) {
        return close(MenuCommand::Resume);
    }
    mScreen = MenuScreen::Main;
    return MenuCommand::Pause;
}

MenuCommand PauseMenu::back() {
    switch (mScreen) {
    case MenuScreen::Closed:
        return MenuCommand::None;
    case MenuScreen::Main:
        return close(MenuCommand::Resume);
    case MenuScreen::Settings:
    case MenuScreen::Controls:
        mScreen = MenuScreen::Main;
        return MenuCommand::None;
    }
    return MenuCommand::None;
}

// The guard means a late choice cannot act once the main screen is gone.
MenuCommand PauseMenu::choose(MenuItem item) {
    if (mScreen != MenuScreen::Main) {
        return MenuCommand::None;
    }
    switch (item) {
    case MenuItem::Resume:
        return close(MenuCommand::Resume);
    case MenuItem::Settings:
        mScreen = MenuScreen::Settings;
        return MenuCommand::None;
    case MenuItem::Controls:
        mScreen = MenuScreen::Controls;
        return MenuCommand::None;
    case MenuItem::NewDungeon:
        return close(MenuCommand::NewDungeon);
    case MenuItem::Quit:
        // The menu stays up over the last frame while the game shuts down.
        return MenuCommand::Quit;
    }
    return MenuCommand::None;
}

// Closes the menu and passes the command through, so Resume and NewDungeon leave by the same path.
MenuCommand PauseMenu::close(MenuCommand command) {
    mScreen = MenuScreen::Closed;
    return command;
}

std::span<const MenuItem> PauseMenu::mainItems() {
    return kMainItems;
}

// The views point to string literals and stay valid.
std::string_view PauseMenu::label(MenuItem item) {
    switch (item) {
    case MenuItem::Resume:
        return "Resume";
    case MenuItem::Settings:
        return "Settings";
    case MenuItem::Controls:
        return "Controls";
    case MenuItem::NewDungeon:
        return "New dungeon";
    case MenuItem::Quit:
        return "Quit";
    }
    return "";
}

} // namespace mirefell
