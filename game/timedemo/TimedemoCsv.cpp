#include "timedemo/TimedemoCsv.hpp"

#include "timedemo/FrameTimePlot.hpp"

#include <stb_image_write.h>

#include <format>
#include <fstream>
#include <optional>

namespace mirefell {

using vesk::rhi::GpuPass;
using vesk::rhi::GpuTimer;

namespace {

std::string field(std::optional<double> value) {
    return value ? std::format("{:.3f}", *value) : std::string();
}

} // namespace

std::string formatTimedemoCsv(const TimedemoResults& results) {
    std::string text = "frame,total_ms,cpu_ms";
    for (std::size_t i = 0; i < vesk::rhi::kGpuPassCount; ++i) {
        text += std::format(",{}_ms", GpuTimer::passName(static_cast<GpuPass>(i)));
    }
    text += ",cell_change_ms\n";
    for (std::size_t frame = 0; frame < results.frames.size(); ++frame) {
        const TimedemoFrame& row = results.frames[frame];
        text += std::format("{},{},{}", frame, field(row.milliseconds), field(row.cpuMilliseconds));
        for (const std::optional<double>& pass : row.passMilliseconds) {
            text += "," + field(pass);
        }
        text += "," + field(row.cellChangeMilliseconds) + "\n";
    }
    return text;
}

std::expected<void, std::string> writeTimedemoFiles(const std::filesystem::path& path,
                                                    const TimedemoResults& results) {
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << formatTimedemoCsv(results);
        if (!file.good()) {
            return std::unexpected(std::format("could not write {}", path.string()));
        }
    }
    std::filesystem::path plotPath = path;
    plotPath.replace_extension(".png");
    const PlotImage plot = plotFrameTimes(results.frames);
    if (stbi_write_png(plotPath.string().c_str(), plot.width, plot.height, 3, plot.pixels.data(),
                       plot.width * 3) == 0) {
        return std::unexpected(std::format("could not write {}", plotPath.string()));
    }
    return {};
}

} // namespace mirefell
