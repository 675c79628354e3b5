#include "scene/ProceduralTextures.hpp"

#include <benchmark/benchmark.h>

namespace {

// Each procedural texture is generated once per process while a room loads; these should stay well
// under 100 ms.
void BM_StoneTexture(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vesk::generateStoneTexture());
    }
}
BENCHMARK(BM_StoneTexture)->Unit(benchmark::kMillisecond);

void BM_MetalTexture(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vesk::generateMetalTexture());
    }
}
BENCHMARK(BM_MetalTexture)->Unit(benchmark::kMillisecond);

void BM_WoodTexture(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vesk::generateWoodTexture(seed++));
    }
}
BENCHMARK(BM_WoodTexture)->Unit(benchmark::kMillisecond);

} // namespace
