// Cost of DungeonScene::loadRoomsAround per cell change, the work the game does on the frame in which
// the player crosses into another cell: first visits (objects and colliders placed from prepared meshes)
// and revisits (props and colliders placed again). Room meshes and colliders are prepared before the
// tour, as the game prepares them when it makes the layout; that start-up cost is reported apart.
#include "DungeonTestWorld.hpp"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <set>

namespace mirefell {

namespace {

// A walk over the dungeon's cells that only ever steps to a neighbouring cell: depth first from the
// spawn, stepping back along the way it came.
std::vector<GridCell> walkEveryRoom(const RoomMap& rooms) {
    std::vector<GridCell> walk{{0, 0}};
    std::set<GridCell> seen{{0, 0}};
    std::vector<GridCell> stack{{0, 0}};
    while (!stack.empty()) {
        GridCell here = stack.back();
        bool moved = false;
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
            GridCell next{here.x + dx, here.y + dy};
            if (rooms.contains(next) && !seen.contains(next)) {
                seen.insert(next);
                stack.push_back(next);
                walk.push_back(next);
                moved = true;
                break;
            }
        }
        if (!moved) {
            stack.pop_back();
            if (!stack.empty()) {
                walk.push_back(stack.back());
            }
        }
    }
    return walk;
}

struct BenchWorld : test::DungeonTestWorld {
    BenchWorld() {
        const auto catalogue = dungeon::listRoomCatalogue();
        if (!catalogue) {
            throw std::runtime_error(catalogue.error());
        }
        scene.getRooms() = dungeon::generateDungeonLayout(*catalogue, 20261215).rooms;
        // As the game does when it makes a layout: every room's meshes and colliders before play. The
        // colliders cook on a worker while the game starts; the player takes seconds to reach another
        // cell, so the tour starts once they are done, and their cooking counts as preparation.
        const auto start = std::chrono::steady_clock::now();
        scene.prepareRooms();
        scene.finishPreparation();
        prepareSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        walk = walkEveryRoom(scene.getRooms());
    }

    // Walks the whole tour; returns the mean and the longest time of one cell change in seconds.
    std::pair<double, double> tour() {
        double total = 0.0, longest = 0.0;
        for (const GridCell& cell : walk) {
            auto start = std::chrono::steady_clock::now();
            scene.loadRoomsAround(cell);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            longest = std::max(longest, seconds);
        }
        return {total / static_cast<double>(walk.size()), longest};
    }

    std::vector<GridCell> walk;
    double prepareSeconds = 0.0;
};

void BM_LoadRoomsAround_FirstVisit(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    for (auto _ : state) {
        BenchWorld world;
        auto [mean, longest] = world.tour();
        state.SetIterationTime(mean);
        state.counters["longest_ms"] = longest * 1000.0;
        state.counters["cell_changes"] = static_cast<double>(world.walk.size());
        state.counters["prepare_ms"] = world.prepareSeconds * 1000.0;
    }
}
BENCHMARK(BM_LoadRoomsAround_FirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LoadRoomsAround_Revisit(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BenchWorld world;
    world.tour();
    for (auto _ : state) {
        auto [mean, longest] = world.tour();
        state.SetIterationTime(mean);
        state.counters["longest_ms"] = longest * 1000.0;
    }
}
BENCHMARK(BM_LoadRoomsAround_Revisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace mirefell
