#pragma once

#include <filesystem>
#include <optional>

namespace vesk {

// Where this run's files are. The code names every asset as if the data folder sat in the working
// folder ("assets/models/sword.obj"); the file-opening functions (models, textures, shaders, sounds, the
// font, the room folders) hand those names to assetPath, so the data folder can be anywhere and the
// names in the code and in the log stay the same.
struct RunFolders {
    std::filesystem::path data = "assets";
    // Where shader caches go when the data folder cannot hold them; none: compiled in memory.
    std::optional<std::filesystem::path> shaderCache;
};

// Set once by main before anything is loaded (and before any worker starts); read from every thread
// after that. Until then the folders are the repository's: data in "assets", no shader cache folder.
// The working folder these names used to be relative to was process-wide too: this takes its place.
void setRunFolders(RunFolders folders);
const RunFolders& runFolders();

// The path of an asset name: a name whose first component is "assets" moves into `dataFolder`; any
// other path (absolute, or already resolved) is returned unchanged.
std::filesystem::path resolveAssetPath(const std::filesystem::path& name,
                                       const std::filesystem::path& dataFolder);

// resolveAssetPath with this run's data folder.
std::filesystem::path assetPath(const std::filesystem::path& name);

} // namespace vesk
