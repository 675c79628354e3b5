#pragma once

#include "records/RecordsFile.hpp"
#include "records/RunSummary.hpp"

#include "app/ILayer.hpp"

#include <optional>

namespace mirefell {

class GameSession;

// A finished game, as the end screen shows it.
struct FinishedRun {
    RunSummary run;
    bool newBest = false;
};

// Keeps the player's records: when a game ends (its tally's first end), the game's summary goes to the
// log in one line and into the records file, which says whether a victory is the fastest yet. Reads
// the session after its tick, so it is pushed after the game layer.
class RecordsLayer : public vesk::ILayer {
public:
    // `file` is where the records are kept; none keeps them nowhere (no home to keep them in).
    RecordsLayer(const GameSession& session, std::optional<RecordsFile> file);

    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

    // The game that ended last, while the end screen of it is up; none during play.
    const std::optional<FinishedRun>& finishedRun() const { return mFinished; }

private:
    void record(const RunSummary& run);

    const GameSession& mSession;
    std::optional<RecordsFile> mFile;
    std::optional<FinishedRun> mFinished;
};

} // namespace mirefell
