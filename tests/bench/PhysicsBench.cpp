// Cost of the physics world in a loaded room: a few thousand triangles, 10 crates, 5 controllers.

#include "PhysicsTestWorld.hpp"
#include "physics/QueryFilters.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace mirefell {

namespace {

// The controller moves and the simulation step share this length, so both cover the same time.
constexpr float kFrame = 1.0f / 60.0f;

// A 15 x 15 room: a finely split floor, four walls, columns, a ramp and a step; crates and walkers.
struct LoadedRoom {
    LoadedRoom() {
        MeshData room = gridMesh(7.5f, 36, 0.0f);
        // The arguments are a centre and half extents: 7.75 with a half thickness of 0.25 puts the
        // wall's inner face at 7.5, the floor's edge.
        room.append(boxMesh({0, 2, 7.75f}, {7.5f, 2, 0.25f}));
        room.append(boxMesh({0, 2, -7.75f}, {7.5f, 2, 0.25f}));
        room.append(boxMesh({7.75f, 2, 0}, {0.25f, 2, 7.5f}));
        room.append(boxMesh({-7.75f, 2, 0}, {0.25f, 2, 7.5f}));
        // Eight columns stand on a circle of radius 5, one every 45 degrees; i = 2 gives 90
        // degrees, which is x = 0, z = 5.
        for (int i = 0; i < 8; ++i) {
            const float angle = glm::radians(45.0f * static_cast<float>(i));
            room.append(boxMesh({5.0f * std::cos(angle), 1.5f, 5.0f * std::sin(angle)}, {0.3f, 1.5f, 0.3f}));
        }
        room.append(rampMesh({-6, 0, -4}, 30.0f, 3.0f, 2.0f));
        room.append(boxMesh({-5, 0.125f, 4}, {1, 0.125f, 1}));
        world.addStatic(room);
        triangles = room.indices.size() / 3;

        // Heights cycle through 0.5, 1.6 and 2.7 while x grows by 0.7, so neighbouring crates
        // start at different heights; crate 4 starts at x = -0.2, y = 1.6.
        for (int i = 0; i < 10; ++i) {
            world.addCrate(
                {-3.0f + 0.7f * static_cast<float>(i), 0.5f + 1.1f * static_cast<float>(i % 3), 2.0f});
        }
        for (int i = 0; i < 5; ++i) {
            CharacterController* controller =
                world.addController({-4.0f + 2.0f * static_cast<float>(i), 0, -2});
            // Index 0 is the player and the rest are enemies. moveControllers picks its filters by
            // the same index, so the order of `controllers` must match the groups set here.
            controller->getActor()->setQueryFilterData({i == 0 ? PhysicsGroup::Player : PhysicsGroup::Enemy});
            controllers.push_back(controller);
        }
    }

    // One frame of walking in circles, as enemies chasing a moving player would.
    void moveControllers(int frame) {
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            // The heading turns 0.02 radians a frame, a full circle in about 314 frames, and each
            // controller is one radian ahead of the one before. At 3 units per second a step is
            // 0.05 units long, with a slight downward part added to press the controller to the
            // floor.
            const float angle = 0.02f * static_cast<float>(frame) + static_cast<float>(i);
            const glm::vec3 step = glm::vec3(std::cos(angle), 0, std::sin(angle)) * 3.0f * kFrame;
            controllers[i]->move({step.x, -0.01f, step.z}, 0.001f, kFrame,
                                 i == 0 ? ControllerFilters{} : enemyControllerFilters());
        }
    }

    PhysicsTestWorld world;
    std::vector<CharacterController*> controllers;
    std::size_t triangles = 0;
};

// Times the simulation step alone. The controllers move while the timer is paused, so each step
// still meets changed positions.
void AdvanceSimulationLoadedRoom(benchmark::State& state) {
    LoadedRoom room;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        room.moveControllers(frame++);
        state.ResumeTiming();
        room.world.physics.advanceSimulation(kFrame);
    }
    state.counters["triangles"] = static_cast<double>(room.triangles);
}
BENCHMARK(AdvanceSimulationLoadedRoom)->Unit(benchmark::kMicrosecond);

// The counterpart of AdvanceSimulationLoadedRoom: the five moves are timed, and the step that
// carries the world forward between them is not.
void FiveControllerMovesLoadedRoom(benchmark::State& state) {
    LoadedRoom room;
    int frame = 0;
    for (auto _ : state) {
        room.moveControllers(frame++);
        state.PauseTiming();
        room.world.physics.advanceSimulation(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(FiveControllerMovesLoadedRoom)->Unit(benchmark::kMicrosecond);

// Sweeps a thin shape from x = -4.5 to x = -3.5, across the first hurtbox at x = -4; the other
// four stand further along at 2-unit spacing. The world is never stepped, so each iteration asks
// the same question.
void SwordSweepLoadedRoom(benchmark::State& state) {
    LoadedRoom room;
    for (int i = 0; i < 5; ++i) {
        room.world.keep(room.world.physics.createEnemyHurtbox({-4.0f + 2.0f * static_cast<float>(i), 0, 0},
                                                              glm::quat(1, 0, 0, 0), 2.0f, 0.3f,
                                                              room.world.material));
    }
    std::vector<SweepHit> hits;
    for (auto _ : state) {
        // Emptying the list stops hits from piling up over the iterations, while the vector keeps
        // its storage for the next sweep.
        hits.clear();
        room.world.physics.sweep({{0.0025f, 0.5f, 0.05f}}, {{-4.5f, 1, 0}, glm::quat(1, 0, 0, 0)},
                                 {{-3.5f, 1, 0}, glm::quat(1, 0, 0, 0)}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(SwordSweepLoadedRoom)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace mirefell
