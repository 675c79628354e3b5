#pragma once

#include "autoplay/BotCommand.hpp"
#include "autoplay/BotView.hpp"
#include "autoplay/GameChronicle.hpp"
#include "autoplay/NavGrid.hpp"
#include "autoplay/RoutePlanner.hpp"
#include "autoplay/StuckWatch.hpp"
#include "dungeon/DungeonLayout.hpp"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace mirefell {

// The bot's legs: walks the route of doorways to a goal, room by room, and the walkable grid's path
// inside each room. It notices when the walk makes no progress: pressed against something the grid
// did not show, it backs off to one side and asks for a fresh grid; stuck for longer, it closes that
// doorway step and tries another route.
class RouteWalker {
public:
    // One frame of the walk towards `point` in `cell`. None when no route is left: the caller gives the
    // goal up. `goal` names it in the log ("the chest"); another goal or cell starts a fresh walk.
    std::optional<BotCommand> walk(const BotView& view, const RoomMap& rooms, const NavGrid* grid,
                                   std::string_view goal, GridCell cell, glm::vec3 point,
                                   GameChronicle& chronicle);
    // Standing still on purpose (fighting, healing, opening the chest) is no lack of progress.
    void pause(glm::vec2 at) { mStuck.pause(at); }
    // Forget the current path and the progress watch (a goal given up).
    void drop();
    // A new game: no closed doorways either.
    void startGame();
    // Set when the walk ran into something and wants the grid rebuilt from the world now.
    bool takeGridRequest();

private:
    // Where to head this frame; none when the goal's cell cannot be reached.
    std::optional<glm::vec2> nextTarget(const RoomMap& rooms, GridCell here, GridCell cell, glm::vec3 point,
                                        float& beyond, std::optional<autoplay::CellStep>& step) const;
    BotCommand steer(const BotView& view, const NavGrid* grid, glm::vec2 target);

    std::string_view mGoal;
    GridCell mGoalCell;
    std::set<autoplay::CellStep> mClosed;
    StuckWatch mStuck;
    float mUnstickTime = 0.0f;
    bool mUnstickRight = false;
    bool mGridRequest = false;
    std::vector<glm::vec2> mPath;
    glm::vec2 mPathTarget{0.0f};
    float mPathAge = 0.0f;
};

} // namespace mirefell
