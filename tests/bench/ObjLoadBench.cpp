/*
 * Times reading OBJ models into meshes on the CPU, once for a generated grid and once for a room
 * model from disk. Both benchmarks parse the file again in each iteration, build one mesh per
 * shape and publish a vertex count as a counter. They set the global spdlog level to warn before
 * the timed loop and to info after it, whatever it was before.
 */
#include "scene/ObjMesh.hpp"

#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>

namespace {

// A room-sized sample: a 64 x 64 grid of textured quads (8192 triangles) in two shapes.
std::string writeSampleObj() {
    const auto path = std::filesystem::temp_directory_path() / "mirefell-bench-sample.obj";
    std::ofstream out(path);
    constexpr int kSide = 64;
    for (int y = 0; y <= kSide; ++y) {
        for (int x = 0; x <= kSide; ++x) {
            out << "v " << x << " 0 " << y << "\nvt " << x / 8.0 << " " << y / 8.0 << "\n";
        }
    }
    out << "vn 0 1 0\n";
    for (int y = 0; y < kSide; ++y) {
        // Rows 0 and 32 open a new shape, so each shape holds 32 x 64 quads, or 4096 triangles.
        if (y == 0 || y == kSide / 2) {
            out << "o Part" << y << "\n";
        }
        for (int x = 0; x < kSide; ++x) {
            // OBJ indices count from 1 and a row has 65 points, so for x = 0, y = 1 the corner is
            // 66 and the one in the next row 131.
            const int a = y * (kSide + 1) + x + 1;
            const int b = a + kSide + 1;
            out << "f " << a << "/" << a << "/1 " << b << "/" << b << "/1 " << b + 1 << "/" << b + 1 << "/1 "
                << a + 1 << "/" << a + 1 << "/1\n";
        }
    }
    return path.string();
}

// The CPU side of loading a model: parsing, triangulation and the per-triangle tangents.
void BM_ObjLoadSample(benchmark::State& state) {
    const std::string path = writeSampleObj();
    spdlog::set_level(spdlog::level::warn);
    std::size_t vertices = 0;
    for (auto _ : state) {
        const auto file = vesk::readObjFile(path);
        for (const auto& shape : file.shapes) {
            auto mesh = vesk::buildShapeMesh(shape, file.attrib);
            // Each shape overwrites the count, so the counter shows the last shape alone, or 0 if
            // its mesh could not be built.
            vertices = mesh ? mesh->vertices.size() : 0;
            benchmark::DoNotOptimize(mesh);
        }
    }
    state.counters["lastShapeVertices"] = static_cast<double>(vertices);
    spdlog::set_level(spdlog::level::info);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ObjLoadSample)->Unit(benchmark::kMillisecond);

// The same for one of the game's own room models (run from the repository root).
void BM_ObjLoadRoom(benchmark::State& state) {
    const std::string path = "assets/models/rooms/T_rooms/room_T_1.obj";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("room model not found; run from the repository root");
        return;
    }
    spdlog::set_level(spdlog::level::warn);
    std::size_t vertices = 0;
    for (auto _ : state) {
        const auto file = vesk::readObjFile(path);
        // Starting again at 0 keeps the counter at one model's total instead of a sum over all
        // iterations.
        vertices = 0;
        for (const auto& shape : file.shapes) {
            auto mesh = vesk::buildShapeMesh(shape, file.attrib);
            vertices += mesh ? mesh->vertices.size() : 0;
            benchmark::DoNotOptimize(mesh);
        }
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_ObjLoadRoom)->Unit(benchmark::kMillisecond);

} // namespace
