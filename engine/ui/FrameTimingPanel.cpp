#include "ui/FrameTimingPanel.hpp"

#include "rhi/GpuTimer.hpp"

#include <imgui.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vesk {

void FrameTimingPanel::addFrameTime(float milliseconds) {
    mFrameTimes[mNext] = milliseconds;
    mNext = (mNext + 1) % kHistory;
}

void FrameTimingPanel::draw(const rhi::GpuTimer* timer) const {
    ImGui::Begin("Frame Timings");
    const float latest = mFrameTimes[(mNext + kHistory - 1) % kHistory];
    const float highest = *std::ranges::max_element(mFrameTimes);
    ImGui::Text("Frame: %.1f ms", static_cast<double>(latest));
    // Starting at the oldest entry keeps the graph scrolling left with the newest frame on the right.
    ImGui::PlotLines("##frametimes", mFrameTimes.data(), static_cast<int>(kHistory), static_cast<int>(mNext),
                     "frame time (ms)", 0.0f, std::max(highest * 1.1f, 1.0f), ImVec2(0.0f, 80.0f));
    ImGui::SeparatorText("GPU passes");
    if (timer == nullptr || !timer->isAvailable()) {
        ImGui::TextUnformatted("not available");
        ImGui::End();
        return;
    }
    // This view replaces the game's passes, so they show the time of the last game frame.
    const rhi::GpuTimer::PassTimes& times = timer->lastMeasured();
    const std::vector<rhi::TimedPass>& passes = timer->passes();
    double total = 0.0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const std::string_view name = passes[i].name;
        if (times[i]) {
            total += *times[i];
            ImGui::Text("%-9.*s %7.2f ms", static_cast<int>(name.size()), name.data(), *times[i]);
        } else {
            ImGui::Text("%-9.*s       -", static_cast<int>(name.size()), name.data());
        }
    }
    ImGui::Text("%-9s %7.2f ms", "total", total);
    ImGui::End();
}

} // namespace vesk
