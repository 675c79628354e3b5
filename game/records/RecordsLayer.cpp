/*
 * Turns the end of a game into one saved record and one log line. Each update compares the tally's
 * outcome with mFinished: the first that finds an outcome calls record, and the filled mFinished
 * then keeps later updates from appending the same game again. Once the outcome is gone, mFinished
 * is emptied for the next game.
 */
#include "records/RecordsLayer.hpp"

#include "session/GameSession.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

RecordsLayer::RecordsLayer(const GameSession& session, std::optional<RecordsFile> file)
    : mSession(session), mFile(std::move(file)) {}

void RecordsLayer::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (!mSession.tally().outcome()) {
        mFinished.reset(); // a new game runs
        return;
    }
    if (!mFinished) {
        record(mSession.runSummary());
    }
}

void RecordsLayer::record(const RunSummary& run) {
    FinishedRun finished{.run = run};
    if (mFile) {
        if (auto outcome = mFile->append(run)) {
            finished.newBest = outcome->newBest;
        } else {
            // A failed append loses only the record: the run is still logged and kept in
            // mFinished, with newBest false.
            spdlog::warn("The game is not in the records: {}", outcome.error());
        }
    }
    // One line for the player's log and for scripts: everything the end screen shows.
    spdlog::info("Run summary: {} in {} ({:.1f} s), {} enemies killed, rooms {} of {}, damage taken {}, "
                 "healed {}, chest {}, seed {}{}",
                 run.victory ? "victory" : "death", formatPlayTime(run.seconds), run.seconds,
                 run.enemiesKilled, run.roomsSeen, run.roomsTotal, run.damageTaken, run.damageHealed,
                 run.chestOpened ? "opened" : "not opened", run.seed, finished.newBest ? ", new best" : "");
    mFinished = finished;
}

} // namespace mirefell
