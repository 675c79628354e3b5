// What sound adds to start-up (opening the device, or finding there is none, and loading every sound)
// and to a frame (placing the listener, starting a voice, freeing finished ones). The mixing itself runs
// on miniaudio's audio thread.
#include "audio/AudioEngine.hpp"
#include "audio/GameAudio.hpp"

#include <benchmark/benchmark.h>

namespace mirefell {

namespace {

void BM_AudioStartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = vesk::audio::AudioEngine::create({});
        if (!engine) {
            state.SkipWithError(engine.error().c_str());
            return;
        }
        GameAudio sounds(**engine, "assets/sounds");
        sounds.startAmbience();
        benchmark::DoNotOptimize(sounds.isAmbienceOn());
    }
}
BENCHMARK(BM_AudioStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AudioFrame(benchmark::State& state) {
    auto engine = vesk::audio::AudioEngine::create({});
    if (!engine) {
        state.SkipWithError(engine.error().c_str());
        return;
    }
    GameAudio sounds(**engine, "assets/sounds");
    sounds.startAmbience();
    float x = 0.0f;
    int frame = 0;
    for (auto _ : state) {
        x += 0.01f;
        // A busy fight: a step and a hit every eighth frame.
        if (++frame % 8 == 0) {
            sounds.play(Footstep{});
            sounds.play(BlowLanded{.point = {x, 1.0f, -3.0f}, .enemyPosition = {x, 0.0f, -3.0f}});
        }
        sounds.update({x, 1.8f, 0.0f}, {0.0f, 0.0f, -1.0f});
    }
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond)->Iterations(4000);

} // namespace

} // namespace mirefell
