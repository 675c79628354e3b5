#pragma once

#include <span>
#include <string_view>

namespace mirefell {

// The screens of the pause menu; Closed while the game plays.
enum class MenuScreen { Closed, Main, Settings, Controls };

// The main screen's items, in the order they are shown.
enum class MenuItem { Resume, Settings, Controls, NewDungeon, Quit };

// What the game has to do after the player's choice; the menu itself only changes screens.
enum class MenuCommand {
    None,
    Pause,      // the menu opened: stop the world
    Resume,     // the menu closed: the world goes on, the changed settings are saved
    NewDungeon, // the menu closed and the next game starts in a new dungeon
    Quit,       // the game ends
};

// Which screen of the pause menu is up, and where each input takes it. Pure: no ImGui, no SDL.
class PauseMenu {
public:
    MenuScreen screen() const { return mScreen; }
    bool isOpen() const { return mScreen != MenuScreen::Closed; }

    // P or the gamepad's Start: opens the menu while the game plays, closes it from any screen.
    MenuCommand toggle();
    // Backspace or the gamepad's B: one screen back; from the main screen the game resumes.
    MenuCommand back();
    // An item of the main screen chosen (Enter, A or a click); ignored on the other screens.
    MenuCommand choose(MenuItem item);

    static std::span<const MenuItem> mainItems();
    static std::string_view label(MenuItem item);

private:
    MenuCommand close(MenuCommand command);

    MenuScreen mScreen = MenuScreen::Closed;
};

} // namespace mirefell
