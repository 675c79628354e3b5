/*
 * Drives the scripted walk from the application's update loop. Each update first lets the Timedemo
 * close the previous frame and give the demo time, then derives the player's position and the
 * camera's angles from that time alone. Cell changes arrive separately, through a listener on the
 * session. On the completing frame the report is printed and a quit event queued before the new
 * pose is applied, so the reported positions are those the earlier frames left behind.
 */
#include "timedemo/TimedemoLayer.hpp"

#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "dungeon/DungeonScene.hpp"
#include "physics/CharacterController.hpp"
#include "session/GameSession.hpp"
#include "timedemo/TimedemoCsv.hpp"
#include "timedemo/TimedemoRoute.hpp"

#include "app/Application.hpp"
#include "rhi/VulkanContext.hpp"

#include <SDL3/SDL_events.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <print>

namespace mirefell {

TimedemoLayer::TimedemoLayer(vesk::Application& app, GameSession& session,
                             std::optional<std::filesystem::path> csvPath)
    : mApp(app), mSession(session), mCsvPath(std::move(csvPath)) {
    // The listener captures this, so the session must not call it once the layer is gone.
    mSession.setRoomsPlacedListener(
        [this](double milliseconds) { mTimedemo.recordCellChange(milliseconds); });
    // The same step that beginFrame counts in, so game time and demo time advance together.
    mApp.setFixedFrameTime(Timedemo::kStep);
}

void TimedemoLayer::planRoute() {
    const DungeonScene& dungeon = mSession.dungeon();
    for (const GridCell& cell : timedemoRoute(dungeon.getRooms(), Timedemo::kRooms)) {
        // Grid y becomes world z, at height 0: with a room size of 10, cell (2, -1) gives (20, 0,
        // -10).
        mRoutePoints.emplace_back(static_cast<float>(cell.x) * dungeon.getRoomSize(), 0.0f,
                                  static_cast<float>(cell.y) * dungeon.getRoomSize());
    }
    spdlog::info("Timedemo: {} frames through {} rooms", Timedemo::kFrames, mRoutePoints.size());
}

void TimedemoLayer::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    // The layer comes before the game layer, which builds the world: the route is planned at the
    // first frame, in the built dungeon.
    if (!mRoutePlanned) {
        mRoutePlanned = true;
        planRoute();
    }
    // Called once per update and before any other work of the demo, because the moment of this
    // call is the border between two measured frames.
    const float seconds =
        mTimedemo.beginFrame(mApp.getContext()->getGpuTimer(), mApp.getFrameCpuMilliseconds());
    if (mTimedemo.justFinished()) {
        report();
        // SDL copies the event into its queue, so a local one is enough.
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        SDL_PushEvent(&quit);
    }
    // Updates after the last frame get the same 10 s again, so the player holds the final pose
    // until the application quits.
    const TimedemoPose pose = timedemoPose(mRoutePoints, Timedemo::kWalkSpeed, seconds);
    if (ControllableGameObject* player = mSession.player()) {
        // The walk is scripted, so nothing may end it early.
        player->heal(1.0f);
        player->getController().setFootPosition(glm::dvec3(pose.position));
    }
    if (FirstPersonCamera* camera = mSession.firstPersonCamera()) {
        camera->setAngles(pose.yawDegrees, pose.pitchDegrees);
    }
    for (const EnemyGameObject* enemy : mSession.dungeon().getEnemies()) {
        // try_emplace leaves an existing entry alone, so the first position seen is kept, also for
        // enemies that appear during the walk.
        mEnemyStarts.try_emplace(enemy, enemy->getTransform().position);
    }
}

void TimedemoLayer::report() const {
    // The order matters: formatTimedemoChecksum counts the first entry as the player, and the hash
    // changes if the enemies are listed differently.
    std::vector<glm::vec3> positions;
    if (const ControllableGameObject* player = mSession.player()) {
        positions.push_back(player->getPosition());
    }
    for (const EnemyGameObject* enemy : mSession.dungeon().getEnemies()) {
        positions.push_back(enemy->getTransform().position);
    }
    std::println("{}", formatTimedemoSummary(mTimedemo.results()));
    std::println("{}", formatTimedemoCpuSummary(mTimedemo.results()));
    std::println("{}", formatTimedemoChecksum(positions));
    // Half a metre: more than an idle sway, less than any walk towards the player.
    constexpr float kMovedMetres = 0.5f;
    std::size_t moved = 0;
    for (const EnemyGameObject* enemy : mSession.dungeon().getEnemies()) {
        const auto start = mEnemyStarts.find(enemy);
        // An enemy that appeared since the last update has no start yet and is not counted as
        // moved.
        if (start != mEnemyStarts.end() &&
            glm::distance(start->second, enemy->getTransform().position) > kMovedMetres) {
            ++moved;
        }
    }
    std::println("Timedemo: {} of {} enemies moved more than {} m from where they appeared", moved,
                 mSession.dungeon().getEnemies().size(), kMovedMetres);
    // Output to a pipe or a file is buffered, so the lines are pushed out now and not left until
    // exit.
    std::fflush(stdout);
    if (mCsvPath) {
        // A failed write is only logged; the quit event is queued either way.
        if (auto written = writeTimedemoFiles(*mCsvPath, mTimedemo.results()); !written) {
            spdlog::error("Timedemo: {}", written.error());
        } else {
            spdlog::info("Timedemo: frame times in {}", mCsvPath->string());
        }
    }
}

} // namespace mirefell
