/*
 * Runs texture work on a background thread and hands each result over through its own future.
 * start wraps every item in a packaged task, files the future under its kind or path, and gives
 * the tasks to one worker that runs them in order. The takes look the future up and block until
 * that item is done.
 */
#include "scene/TexturePrefetch.hpp"

#include <functional>
#include <utility>

namespace vesk {

TexturePrefetch::~TexturePrefetch() {
    for (auto& worker : mWorkers) {
        worker.wait();
    }
}

void TexturePrefetch::start(std::vector<ProceduralTexture> kinds, std::vector<std::filesystem::path> files,
                            std::uint32_t woodSeed) {
    // Packaged tasks can be moved but not copied, which std::function would not accept.
    std::vector<std::move_only_function<void()>> work;
    for (const ProceduralTexture kind : kinds) {
        std::packaged_task<std::vector<std::uint8_t>()> task(
            [kind, woodSeed] { return generateProceduralTexture(kind, woodSeed); });
        mProcedural.at(static_cast<std::size_t>(kind)) = task.get_future();
        work.emplace_back(std::move(task));
    }
    for (std::filesystem::path& path : files) {
        std::packaged_task<std::optional<rhi::TextureData>()> task(
            [path]() -> std::optional<rhi::TextureData> {
                auto texture = rhi::readTextureFile(path, 4);
                return texture ? std::optional(std::move(*texture)) : std::nullopt;
            });
        // The path's text is the key, so takeFile must be given the same spelling. Queuing a path
        // again replaces its earlier future.
        mFiles.insert_or_assign(path.string(), task.get_future());
        work.emplace_back(std::move(task));
    }
    mWorkers.push_back(std::async(std::launch::async, [work = std::move(work)]() mutable {
        for (auto& item : work) {
            item();
        }
    }));
}

std::optional<rhi::TextureData> TexturePrefetch::takeFile(std::string_view path) {
    const auto found = mFiles.find(path);
    if (found == mFiles.end()) {
        return std::nullopt;
    }
    // Moved out before the erase, which would otherwise destroy the future still to be read.
    auto pixels = std::move(found->second);
    mFiles.erase(found);
    return pixels.get();
}

std::optional<std::vector<std::uint8_t>> TexturePrefetch::takeProcedural(ProceduralTexture kind) {
    auto& pending = mProcedural.at(static_cast<std::size_t>(kind));
    // Invalid both when the kind was never queued and after an earlier take, since get() empties
    // the future.
    if (!pending.valid()) {
        return std::nullopt;
    }
    return pending.get();
}

} // namespace vesk
