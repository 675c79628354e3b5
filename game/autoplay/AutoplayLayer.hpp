#pragma once

#include "app/ILayer.hpp"
#include "autoplay/AutoplayBrain.hpp"
#include "autoplay/BotInput.hpp"
#include "autoplay/NavGrid.hpp"

#include <optional>

struct SDL_Window;

namespace mirefell {

class GameSession;

// --autoplay: the game plays itself through its normal input path. Every frame this layer reads the
// world, lets the brain decide, and pushes the resulting key, mouse-motion and mouse-button events
// into SDL's queue, where the game receives them as it would a player's. A real key press or mouse
// movement hands the game back to the player for good.
class AutoplayLayer : public vesk::ILayer {
public:
    // Plays `games` games of `session` (which outlives the layer) in `mode`, typing into `window`.
    AutoplayLayer(AutoplayBrain::Mode mode, std::uint32_t games, const GameSession& session,
                  SDL_Window* window);

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

    // The bot ended a game it could not finish (no route left); the process should not report success.
    bool gaveUp() const { return mBrain.gaveUp(); }

private:
    void push(const std::vector<SDL_Event>& events);
    // The window the pushed events are addressed to (0 without one).
    SDL_WindowID windowId() const;

    const GameSession& mSession;
    SDL_Window* mWindow;
    AutoplayBrain mBrain;
    BotInput mInput;
    bool mStopped = false;
    const void* mPlayer = nullptr;
    std::optional<NavGrid> mGrid;
    GridCell mGridCell;
    float mGridAge = 0.0f;
    float mTraceTime = 0.0f;
};

} // namespace mirefell
