#pragma once

#include "rhi/TextureData.hpp"
#include "scene/ProceduralTextures.hpp"

#include <array>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Texture pixels worked out ahead, on one worker thread, while the caller's thread does other start-up
// work (the window, the device, the models): decoding the large PNG files and generating the
// procedural textures is a fifth of the time to the first frame, and it needs no device.
//
// start and the takes belong to one thread; only the worker's results cross over, through futures.
// A take that finds its item still in work waits for it.
class TexturePrefetch {
public:
    TexturePrefetch() = default;
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;
    // Waits for the worker, so no thread outlives what it writes to.
    ~TexturePrefetch();

    // Queues the procedural kinds (wood with planks from `woodSeed`), then the files, decoded to RGBA8,
    // in that order, and starts the worker. Items already queued and not yet taken are kept.
    void start(std::vector<ProceduralTexture> kinds, std::vector<std::filesystem::path> files,
               std::uint32_t woodSeed);

    // The file's pixels (named after its stem, like rhi::loadTextureFile's), once: nothing if it was
    // not queued, was taken already, or could not be read or decoded, so the caller's own load reports
    // the error as it would have without the prefetch.
    std::optional<rhi::TextureData> takeFile(std::string_view path);
    // The kind's texels, once; nothing if it was not queued or was taken already.
    std::optional<std::vector<std::uint8_t>> takeProcedural(ProceduralTexture kind);

private:
    std::map<std::string, std::future<std::optional<rhi::TextureData>>, std::less<>> mFiles;
    std::array<std::future<std::vector<std::uint8_t>>, 3> mProcedural;
    std::vector<std::future<void>> mWorkers;
};

} // namespace vesk
