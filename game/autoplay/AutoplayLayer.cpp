#include "autoplay/AutoplayLayer.hpp"

#include "autoplay/WorldProbe.hpp"
#include "dungeon/DungeonScene.hpp"
#include "dungeon/RoomRules.hpp"

#include "app/Application.hpp"

#include <spdlog/spdlog.h>

namespace {

// Crates drift and rooms load; the grid is rebuilt at least this often (game time).
constexpr float kGridRefreshSeconds = 3.0f;
// The bot's state goes to the debug log this often (game time).
constexpr float kTraceSeconds = 2.0f;

AutoplayBrain::Mode brainMode(const LaunchOptions& options) {
    return options.autoplay == LaunchOptions::Autoplay::Idle ? AutoplayBrain::Mode::Idle
                                                             : AutoplayBrain::Mode::Play;
}

SDL_WindowID gameWindow() {
    vesk::Application* app = vesk::Application::get();
    SDL_Window* window = app != nullptr ? app->getNativeWindow() : nullptr;
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

} // namespace

AutoplayLayer::AutoplayLayer(const LaunchOptions& options) : mBrain(brainMode(options), options.games) {
    spdlog::info("Autoplay: {} mode, {} game(s)",
                 options.autoplay == LaunchOptions::Autoplay::Idle ? "idle" : "play", options.games);
}

void AutoplayLayer::onEvent(const SDL_Event& event) {
    if (mStopped || !BotInput::isPlayerInput(event)) {
        return;
    }
    spdlog::info("Autoplay: a player took over; the bot stops");
    mStopped = true;
    push(mInput.releaseAll(gameWindow()));
}

void AutoplayLayer::push(const std::vector<SDL_Event>& events) {
    for (SDL_Event event : events) {
        if (!SDL_PushEvent(&event)) {
            spdlog::warn("Autoplay: could not queue an input event: {}", SDL_GetError());
        }
    }
}

void AutoplayLayer::onUpdate(float dt) {
    if (mStopped || mBrain.isDone()) {
        return;
    }
    vesk::Application* app = vesk::Application::get();
    const auto* scene = app != nullptr ? dynamic_cast<const DungeonScene*>(app->getScene()) : nullptr;
    if (scene == nullptr) {
        return;
    }
    const auto view = autoplay::probeWorld(*scene, dt);
    if (!view) {
        return;
    }
    // A restart builds a new player, whose keys are all up and whose camera has not turned yet.
    const void* player = autoplay::findPlayer(*scene);
    if (player != mPlayer) {
        mPlayer = player;
        mInput.reset();
        mGrid.reset();
    }

    const glm::ivec2 here = cellOfPosition(view->player, scene->getRoomSize());
    const GridCell cell{here.x, here.y};
    mGridAge += dt;
    if (mBrain.takeGridRequest() || !mGrid || !(cell == mGridCell) || mGridAge >= kGridRefreshSeconds) {
        mGrid = autoplay::buildNavGrid(*scene, cell);
        mGridCell = cell;
        mGridAge = 0.0f;
    }

    const BotCommand command = mBrain.update(*view, scene->getRooms(), mGrid ? &*mGrid : nullptr);
    for (const Milestone& milestone : mBrain.takeMilestones()) {
        switch (milestone.level) {
        case Milestone::Level::Info:
            spdlog::info("{}", milestone.text);
            break;
        case Milestone::Level::Warning:
            spdlog::warn("{}", milestone.text);
            break;
        case Milestone::Level::Error:
            spdlog::error("{}", milestone.text);
            break;
        }
    }
    mTraceTime += dt;
    if (mTraceTime >= kTraceSeconds) {
        mTraceTime = 0.0f;
        spdlog::debug("Autoplay: at ({:.1f}, {:.1f}, {:.1f}) yaw {:.0f} health {:.2f}; W{:d} S{:d} A{:d} "
                      "D{:d} swing {:d}",
                      view->player.x, view->player.y, view->player.z, view->yaw, view->health,
                      command.forward, command.back, command.left, command.right, command.swing);
    }
    push(mInput.translate(command, view->yaw, view->pitch, view->mouseSensitivity, gameWindow()));
}
