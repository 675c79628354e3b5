#pragma once

#include "menu/PauseMenu.hpp"
#include "settings/Settings.hpp"

#include "app/ILayer.hpp"

#include <filesystem>
#include <string_view>

struct SDL_Window;

namespace mirefell {

class AudioLayer;
class GameLayer;

// The pause menu over the frozen game: P or the gamepad's Start stops the world (the game layer holds
// its tick, the sounds hold their place, the mouse is free) and shows Resume, Settings, Controls, New
// dungeon and Quit; the same key, Backspace or the gamepad's B on the main screen go back to the game.
// The settings screen shows every row of the settings table; a change applies at once, and what the
// player changed is written into the settings file when the menu closes.
class PauseLayer : public vesk::ILayer {
public:
    struct Parts {
        GameLayer& game;
        AudioLayer& audio;
        SDL_Window* window;
        // The settings the game started with and the file they were read from (or are to be written to).
        Settings settings;
        std::filesystem::path configFile;
    };
    explicit PauseLayer(Parts parts);

    void onEvent(const SDL_Event& event) override;
    // Runs what the menu's widgets chose in the last frame, before this frame's tick.
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}
    void onOverlay() override;

    const PauseMenu& menu() const { return mMenu; }

private:
    void run(MenuCommand command);
    void pause();
    void resume();
    void save();
    // The settings as the player has them now, handed to whoever applies each.
    void apply(const Settings& previous);

    void drawMain();
    void drawSettings();
    void drawControls();
    // A row of the settings table as a widget of its type; true when the player changed it.
    bool drawRow(std::size_t index);
    bool drawWindowSize();

    GameLayer& mGame;
    AudioLayer& mAudio;
    SDL_Window* mWindow;
    Settings mSettings;
    Settings mSaved;
    std::filesystem::path mConfigFile;
    PauseMenu mMenu;
    // Chosen while the overlay was drawn, when the frame's commands already use the world's objects:
    // a new dungeon must wait for the next frame.
    MenuCommand mPending = MenuCommand::None;
    bool mMouseWasCaptured = true;
    // A screen just came up: the keyboard and gamepad focus go to its first widget.
    bool mFocusFirst = false;
    std::string_view mFocusedHelp;
};

} // namespace mirefell
