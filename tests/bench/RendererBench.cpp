// Cost of one game frame at 1280 x 720 on the software device: the CPU time to record the
// renderer's passes, and the whole frame (record, submit, GPU work, present), each as a median,
// with and without the shadow-cube pass.
#include "RenderStage.hpp"

#include "rhi/Swapchain.hpp"
#include "scene/Material.hpp"
#include "scene/ProceduralTextures.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace mirefell {

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy, so sorting leaves the caller's samples in order. With 15 samples it returns index
// 7, the eighth smallest; an even count gives the upper of the two middle values, and an empty
// list gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A room-sized stage: floor, four walls, a few pillars and crates, the light at head height.
struct Room {
    // Being a member initialiser, the stage exists before the constructor body runs, which needs
    // its context for the material.
    test::RenderStage stage{test::makeGpuContext(1280, 720), test::StageSetup{.eye = {0.0f, 1.8f, 6.0f},
                                                                              .target = {0.0f, 1.2f, 0.0f},
                                                                              .light = {0.5f, 1.7f, 3.0f}}};

    Room() {
        auto stone = std::make_shared<vesk::Material>(glm::vec3(0.8f), glm::vec4(0.5f, 0.8f, 0.3f, 16.0f), "",
                                                      "", stage.sharedContext());
        stone->loadProceduralTexture(vesk::ProceduralTexture::Stone);
        // Takes a centre and a full size, so the floor at y = -0.1 with height 0.2 has its top at
        // 0. All boxes share the one stone material.
        const auto box = [&](glm::vec3 centre, glm::vec3 size) { stage.addBox("box", centre, size, stone); };
        box({0, -0.1f, 0}, {15, 0.2f, 15});
        box({0, 2, -7.5f}, {15, 4, 0.2f});
        box({0, 2, 7.5f}, {15, 4, 0.2f});
        box({-7.5f, 2, 0}, {0.2f, 4, 15});
        box({7.5f, 2, 0}, {0.2f, 4, 15});
        for (int i = 0; i < 6; ++i) {
            box({-5.0f + 2.0f * static_cast<float>(i), 2.0f, -3.0f}, {0.6f, 4.0f, 0.6f});
            box({-4.0f + 1.7f * static_cast<float>(i), 0.5f, 1.5f}, {1.0f, 1.0f, 1.0f});
        }
        frame(nullptr, nullptr); // first frame: every target reaches its steady layout
    }

    // Runs one frame from beginFrame to endFrame and stores two spans in milliseconds. Time spent
    // inside beginFrame counts towards the frame but not towards recording. A null pointer skips
    // that result, as the warm-up call in the constructor does.
    void frame(double* recordMs, double* frameMs) {
        vesk::rhi::VulkanContext& context = stage.context();
        const auto start = Clock::now();
        auto info = context.beginFrame();
        const auto recordStart = Clock::now();
        stage.record(*info);
        const auto recordEnd = Clock::now();
        vesk::rhi::Swapchain& swapchain = *context.getSwapchain();
        // Presenting needs the image in the present layout, so this barrier has to follow the
        // stage's drawing and be recorded before endFrame takes the command buffer.
        const vk::ImageMemoryBarrier2 present =
            swapchain.transition(info->imageIndex, {.layout = vk::ImageLayout::ePresentSrcKHR});
        info->commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &present});
        context.endFrame(*info);
        const auto end = Clock::now();
        if (recordMs != nullptr) {
            *recordMs = std::chrono::duration<double, std::milli>(recordEnd - recordStart).count();
        }
        if (frameMs != nullptr) {
            *frameMs = std::chrono::duration<double, std::milli>(end - start).count();
        }
    }
};

void BM_GameFrame1280x720(benchmark::State& state) {
    // Checked before the static room below is built, so a run without the textures is skipped
    // instead of setting up the stage.
    if (!std::filesystem::exists("assets/textures/spritesheet.png")) {
        state.SkipWithError("the game's textures are not in assets/ yet");
        return;
    }
    // Built on the first run and kept for later ones, so stage set-up is not repeated for the
    // second argument. Settings on it carry over, which is why each run sets the shadow pass
    // itself.
    static Room room;
    room.stage.setShadowPass(state.range(0) != 0);
    std::vector<double> record;
    std::vector<double> frame;
    for (auto _ : state) {
        double recordMs = 0.0;
        double frameMs = 0.0;
        room.frame(&recordMs, &frameMs);
        record.push_back(recordMs);
        frame.push_back(frameMs);
        // Manual time is in seconds, so a 16 ms frame is reported as 0.016. The benchmark's own
        // time comes from these values, while the medians go out as separate counters.
        state.SetIterationTime(frameMs / 1000.0);
    }
    // The room outlives this run, so the pass is switched back on for whoever uses it next.
    room.stage.setShadowPass(true);
    state.counters["record_ms_median"] = median(record);
    state.counters["frame_ms_median"] = median(frame);
    state.SetLabel(state.range(0) != 0 ? "with shadow pass" : "without shadow pass");
}
BENCHMARK(BM_GameFrame1280x720)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace mirefell
