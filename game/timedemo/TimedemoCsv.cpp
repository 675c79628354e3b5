/*
 * Turns a finished run's results into CSV text and saves it together with a plot drawn from the
 * same frames. The CSV is written first, and if that fails the plot is not attempted; if only the
 * plot fails, the CSV stays on disk.
 */
#include "timedemo/TimedemoCsv.hpp"

#include "timedemo/FrameTimePlot.hpp"

#include <stb_image_write.h>

#include <format>
#include <fstream>
#include <optional>

namespace mirefell {

namespace {

std::string field(std::optional<double> value) {
    return value ? std::format("{:.3f}", *value) : std::string();
}

} // namespace

// With one pass and no cell change a row reads "0,16.683,3.210,1.200,": the last comma stays, so
// each row has as many fields as the header.
std::string formatTimedemoCsv(const TimedemoResults& results) {
    std::string text = "frame,total_ms,cpu_ms";
    for (const vesk::rhi::TimedPass& pass : results.passes) {
        text += std::format(",{}_ms", pass.name);
    }
    text += ",cell_change_ms\n";
    for (std::size_t frame = 0; frame < results.frames.size(); ++frame) {
        const TimedemoFrame& row = results.frames[frame];
        text += std::format("{},{},{}", frame, field(row.milliseconds), field(row.cpuMilliseconds));
        for (std::size_t pass = 0; pass < results.passes.size(); ++pass) {
            text += "," + field(row.passMilliseconds[pass]);
        }
        text += "," + field(row.cellChangeMilliseconds) + "\n";
    }
    return text;
}

std::expected<void, std::string> writeTimedemoFiles(const std::filesystem::path& path,
                                                    const TimedemoResults& results) {
    {
        // Binary mode keeps "\n" from becoming "\r\n" on Windows. A failed open also shows in
        // good() below, and the block closes the file before the plot is made.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << formatTimedemoCsv(results);
        if (!file.good()) {
            return std::unexpected(std::format("could not write {}", path.string()));
        }
    }
    std::filesystem::path plotPath = path;
    plotPath.replace_extension(".png");
    const PlotImage plot = plotFrameTimes(results.frames, results.passes);
    // The last argument is the length of a row in bytes; stb returns 0 on failure.
    if (stbi_write_png(plotPath.string().c_str(), plot.width, plot.height, 3, plot.pixels.data(),
                       plot.width * 3) == 0) {
        return std::unexpected(std::format("could not write {}", plotPath.string()));
    }
    return {};
}

} // namespace mirefell
