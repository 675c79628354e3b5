#pragma once

#include "hud/HintState.hpp"

#include "app/ILayer.hpp"

#include <vector>

namespace mirefell {

class GameSession;

// The first game's hints: follows what the player does (walking and swinging from the tick's events,
// looking, the map and the menu from the input through the player's bindings, the rooms and the chest
// from the dungeon) and logs each hint as it comes ("Hint shown: E: open the chest") and goes ("Hint
// done: ..."). Ends with the first game. Pushed after the game layer, so it reads a finished tick.
class HintLayer : public vesk::ILayer {
public:
    explicit HintLayer(const GameSession& session);

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

    // The hints up now, in order from the top; none once the first game has ended.
    const std::vector<Hint>& visible() const { return mVisible; }

private:
    void show(std::vector<Hint> hints);

    const GameSession& mSession;
    HintFacts mFacts;
    std::vector<Hint> mVisible;
    bool mOver = false;
};

} // namespace mirefell
