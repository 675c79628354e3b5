/*
 * Walks the player towards a goal that may lie several rooms away, one frame's keys at a time.
 * Each frame picks a target, the goal point itself or a spot just past the next doorway, lets the
 * stuck watch judge the remaining distance, and then steers along a grid path. Being blocked
 * brings a short sidestep and a request for a new grid; being stuck closes the doorway so that the
 * next route avoids it.
 */
#include "autoplay/RouteWalker.hpp"

#include "autoplay/Steering.hpp"
#include "dungeon/RoomRules.hpp"

#include <format>
#include <utility>

namespace mirefell {

namespace {

constexpr float kWaypointReached = 0.35f; // a path corner this near is passed
constexpr float kReplanSeconds = 0.5f;
constexpr float kReplanDistance = 0.75f; // the target moved this far: plan again
constexpr float kIntoNextRoom = 2.0f;    // walk this far past a doorway before the next room counts
constexpr float kUnstickSeconds = 0.5f;

} // namespace

void RouteWalker::drop() {
    mPath.clear();
    mStuck.reset();
}

// Unlike drop, this also reopens the closed doorways and asks for a grid.
void RouteWalker::startGame() {
    mClosed.clear();
    mGoal = {};
    mStuck.reset();
    mUnstickTime = 0.0f;
    mPath.clear();
    mPathAge = 0.0f;
    mGridRequest = true;
}

bool RouteWalker::takeGridRequest() {
    // Reading the request clears it, so each one is served once.
    return std::exchange(mGridRequest, false);
}

std::optional<glm::vec2> RouteWalker::nextTarget(const RoomMap& rooms, GridCell here, GridCell cell,
                                                 glm::vec3 point, float& beyond,
                                                 std::optional<autoplay::CellStep>& step) const {
    if (here == cell) {
        return autoplay::ground(point);
    }
    const auto route = autoplay::planRoute(rooms, here, cell, mClosed);
    if (route.size() < 2) {
        // Between two cells' floors (in a doorway): head for the goal; the next frame sees a room.
        if (!rooms.contains(here)) {
            return autoplay::ground(autoplay::cellCentre(cell));
        }
        // A room with no open route to the goal: the caller gets no command.
        return std::nullopt;
    }
    const GridCell next = route[1];
    step = autoplay::CellStep{here, next};
    // One unit long, pointing into the next room, because neighbouring centres lie one room size
    // apart.
    const glm::vec3 across = (autoplay::cellCentre(next) - autoplay::cellCentre(here)) / dungeon::kRoomSize;
    // Rooms still to cross after the next one: a route of four cells adds two room sizes. Without
    // this the remaining distance would jump up whenever a doorway is passed and a new target is
    // set.
    beyond = static_cast<float>(route.size() - 2) * dungeon::kRoomSize;
    return autoplay::ground(autoplay::doorwayPoint(here, next) + across * kIntoNextRoom);
}

std::optional<BotCommand> RouteWalker::walk(const BotView& view, const RoomMap& rooms, const NavGrid* grid,
                                            std::string_view goal, GridCell cell, glm::vec3 point,
                                            GameChronicle& chronicle) {
    // A new goal starts with a fresh path and stuck watch, but doorways closed earlier in the game
    // stay closed.
    if (goal != mGoal || !(cell == mGoalCell)) {
        mGoal = goal;
        mGoalCell = cell;
        drop();
    }
    const glm::vec2 player = autoplay::ground(view.player);
    const GridCell here = cellOf(view.player);
    float beyond = 0.0f;
    std::optional<autoplay::CellStep> step;
    const std::optional<glm::vec2> target = nextTarget(rooms, here, cell, point, beyond, step);
    if (!target) {
        return std::nullopt;
    }

    switch (mStuck.walk(view.dt, player, beyond + glm::distance(player, *target))) {
    case StuckWatch::Verdict::Stuck:
        chronicle.say(Milestone::Level::Warning,
                      std::format("Autoplay: stuck for {:.0f} s in room {} on the way to {} in room {}; "
                                  "trying another route",
                                  StuckWatch::kStuckSeconds, cellText(here), goal, cellText(cell)));
        // Without a step there is no doorway to close, as when the goal is in this very room, so
        // the walk gives up.
        if (!step) {
            return std::nullopt;
        }
        // The step stays closed until startGame. This frame presses nothing, and the next one
        // plans a route without it.
        mClosed.insert(*step);
        mPath.clear();
        return BotCommand{};
    case StuckWatch::Verdict::Blocked:
        mUnstickTime = kUnstickSeconds;
        // Switching sides each time means a second block in a row is tried the other way.
        mUnstickRight = !mUnstickRight;
        mPath.clear();
        mGridRequest = true;
        break;
    case StuckWatch::Verdict::Moving:
        break;
    }
    return steer(view, grid, *target);
}

BotCommand RouteWalker::steer(const BotView& view, const NavGrid* grid, glm::vec2 target) {
    const glm::vec2 player = autoplay::ground(view.player);
    mPathAge += view.dt;
    // An empty path is planned again every frame. With no grid or no path, the walker heads
    // straight for the target.
    if (grid != nullptr && (mPath.empty() || mPathAge >= kReplanSeconds ||
                            glm::distance(mPathTarget, target) > kReplanDistance)) {
        mPath = grid->findPath(player, target);
        mPathTarget = target;
        mPathAge = 0.0f;
    }
    // This also drops the path's first point, which is normally where the player already stands.
    while (!mPath.empty() && glm::distance(mPath.front(), player) < kWaypointReached) {
        mPath.erase(mPath.begin());
    }
    const glm::vec2 waypoint = mPath.empty() ? target : mPath.front();
    const glm::vec2 direction = waypoint - player;

    BotCommand command;
    // Too close for the direction to give a steady yaw, so no key is pressed.
    if (glm::length(direction) < 0.05f) {
        return command;
    }
    command.faceYaw = autoplay::yawTowards(direction);
    if (mUnstickTime > 0.0f) {
        // Pressed against something the grid did not show: back off to one side and plan again.
        mUnstickTime -= view.dt;
        command.back = true;
        command.left = !mUnstickRight;
        command.right = mUnstickRight;
        return command;
    }
    command.forward = true;
    return command;
}

} // namespace mirefell
