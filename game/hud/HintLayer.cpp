/*
 * Gathers facts from two sides, input in onEvent and the session's state in onUpdate, and turns
 * them into the visible hints once per update. A fact stays true once set, except the one about
 * the chest, which is read afresh each time. Once the tally has an outcome, the list empties for
 * good.
 */
#include "hud/HintLayer.hpp"

#include "actors/ChestGameObject.hpp"
#include "dungeon/DungeonScene.hpp"
#include "session/GameKeys.hpp"
#include "session/GameSession.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <variant>

namespace mirefell {

HintLayer::HintLayer(const GameSession& session) : mSession(session) {}

void HintLayer::onEvent(const SDL_Event& event) {
    if (event.type == SDL_EVENT_MOUSE_MOTION ||
        (event.type == SDL_EVENT_GAMEPAD_AXIS_MOTION &&
         (event.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHTX || event.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHTY))) {
        mFacts.looked = true;
    }
    const auto action = pressedAction(event, mSession.bindings(), mSession.status().ended());
    if (action == Action::Map) {
        mFacts.mapShown = true;
    } else if (action == Action::Pause) {
        mFacts.menuOpened = true;
    }
}

void HintLayer::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mOver) {
        return;
    }
    if (mSession.tally().outcome()) {
        mOver = true; // the hints belong to the first game
        // Showing an empty list logs every hint still up as done, whether or not the player did
        // it.
        show({});
        return;
    }
    for (const GameEvent& event : mSession.events()) {
        if (std::holds_alternative<Footstep>(event)) {
            mFacts.walked = true;
        } else if (std::holds_alternative<SwordSwung>(event)) {
            mFacts.swung = true;
        }
    }
    const DungeonScene& dungeon = mSession.dungeon();
    mFacts.leftFirstRoom = mFacts.leftFirstRoom || dungeon.getMapMemory().getVisited().size() > 1;
    const ChestGameObject* chest = dungeon.getChest(0);
    mFacts.nearClosedChest = chest != nullptr && chest->canOpen();
    show(visibleHints(mFacts));
}

// Compares the lists both ways before replacing the old one, so an unchanged hint logs nothing.
// When Walk and Look become Look alone, only "Hint done" for Walk is written.
void HintLayer::show(std::vector<Hint> hints) {
    const Bindings& bindings = mSession.bindings();
    for (Hint hint : mVisible) {
        if (std::ranges::find(hints, hint) == hints.end()) {
            spdlog::info("Hint done: {}", hintText(hint, bindings));
        }
    }
    for (Hint hint : hints) {
        if (std::ranges::find(mVisible, hint) == mVisible.end()) {
            spdlog::info("Hint shown: {}", hintText(hint, bindings));
        }
    }
    mVisible = std::move(hints);
}

} // namespace mirefell
