// GameLayer, timedemo side: the fixed walk through the first rooms, frame by frame at a fixed time
// step, and the summary line at the end.
#include "GameLayer.hpp"

#include "Timedemo.hpp"
#include "TimedemoRoute.hpp"
#include "actors/ControllableGameObject.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "dungeon/DungeonScene.hpp"
#include "physics/CharacterController.hpp"

#include "app/Application.hpp"
#include "rhi/VulkanContext.hpp"

#include <SDL3/SDL_events.h>
#include <spdlog/spdlog.h>

#include <print>

void GameLayer::startTimedemo() {
    mTimedemo = std::make_unique<Timedemo>();
    mTimedemoPoints.clear();
    for (const GridCell& cell : timedemoRoute(mDungeon->getRooms(), Timedemo::kRooms)) {
        mTimedemoPoints.emplace_back(static_cast<float>(cell.x) * mDungeon->getRoomSize(), 0.0f,
                                     static_cast<float>(cell.y) * mDungeon->getRoomSize());
    }
    spdlog::info("Timedemo: {} frames through {} rooms", Timedemo::kFrames, mTimedemoPoints.size());
}

float GameLayer::stepTimedemo() {
    // The application measures each frame's CPU time; tests drive the layer without one.
    const vesk::Application* app = vesk::Application::get();
    const float seconds =
        mTimedemo->beginFrame(mContext->getGpuTimer(),
                              app != nullptr ? std::optional(app->getFrameCpuMilliseconds()) : std::nullopt);
    if (mTimedemo->justFinished()) {
        std::println("{}", formatTimedemoSummary(mTimedemo->results()));
        std::println("{}", formatTimedemoCpuSummary(mTimedemo->results()));
        std::fflush(stdout);
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        SDL_PushEvent(&quit);
    }
    const TimedemoPose pose = timedemoPose(mTimedemoPoints, Timedemo::kWalkSpeed, seconds);
    if (mPlayer != nullptr) {
        // The walk is scripted, so nothing may end it early.
        mPlayer->heal(1.0f);
        if (CharacterController* controller = mPlayer->getController()) {
            controller->setFootPosition(glm::dvec3(pose.position));
        }
    }
    if (mFirstPersonCamera != nullptr) {
        mFirstPersonCamera->setAngles(pose.yawDegrees, pose.pitchDegrees);
    }
    return Timedemo::kStep;
}
