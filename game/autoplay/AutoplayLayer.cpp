#include "autoplay/AutoplayLayer.hpp"

#include "autoplay/WorldProbe.hpp"
#include "dungeon/DungeonScene.hpp"
#include "dungeon/RoomRules.hpp"
#include "session/GameSession.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

namespace {

// Crates drift and rooms load; the grid is rebuilt at least this often (game time).
constexpr float kGridRefreshSeconds = 3.0f;
// The bot's state goes to the debug log this often (game time).
constexpr float kTraceSeconds = 2.0f;

} // namespace

AutoplayLayer::AutoplayLayer(AutoplayBrain::Mode mode, std::uint32_t games, const GameSession& session,
                             SDL_Window* window)
    : mSession(session), mWindow(window), mBrain(mode, games), mInput(session.bindings()) {
    spdlog::info("Autoplay: {} mode, {} game(s)", mode == AutoplayBrain::Mode::Idle ? "idle" : "play", games);
}

SDL_WindowID AutoplayLayer::windowId() const {
    return mWindow != nullptr ? SDL_GetWindowID(mWindow) : 0;
}

void AutoplayLayer::onEvent(const SDL_Event& event) {
    if (mStopped || !BotInput::isPlayerInput(event)) {
        return;
    }
    spdlog::info("Autoplay: a player took over; the bot stops");
    mStopped = true;
    push(mInput.releaseAll(windowId()));
}

void AutoplayLayer::push(const std::vector<SDL_Event>& events) {
    for (SDL_Event event : events) {
        if (!SDL_PushEvent(&event)) {
            spdlog::warn("Autoplay: could not queue an input event: {}", SDL_GetError());
        }
    }
}

void AutoplayLayer::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mStopped || mBrain.isDone()) {
        return;
    }
    const DungeonScene& scene = mSession.dungeon();
    const auto view = autoplay::probeWorld(mSession, dt);
    if (!view) {
        return;
    }
    // A restart builds a new player, whose keys are all up and whose camera has not turned yet.
    const void* player = mSession.player();
    if (player != mPlayer) {
        mPlayer = player;
        mInput.reset();
        mGrid.reset();
    }

    const glm::ivec2 here = cellOfPosition(view->player, scene.getRoomSize());
    const GridCell cell{here.x, here.y};
    mGridAge += dt;
    if (mBrain.takeGridRequest() || !mGrid || !(cell == mGridCell) || mGridAge >= kGridRefreshSeconds) {
        mGrid = autoplay::buildNavGrid(scene, cell);
        mGridCell = cell;
        mGridAge = 0.0f;
    }

    const BotCommand command = mBrain.update(*view, scene.getRooms(), mGrid ? &*mGrid : nullptr);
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
    // The bot's motion levels the view as the player's would: with the mouse's Y inverted, the other way.
    const float pitch = view->invertMouseY ? -view->pitch : view->pitch;
    push(mInput.translate(command, view->yaw, pitch, view->mouseSensitivity, windowId()));
}

} // namespace mirefell
