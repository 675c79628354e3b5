/*
 * Maps asset names onto the data folder, which sits in one process-wide value that is built on
 * first use and replaced without a lock.
 */
#include "core/AssetPath.hpp"

#include <utility>

namespace vesk {

namespace {

RunFolders& folders() {
    static RunFolders current;
    return current;
}

} // namespace

void setRunFolders(RunFolders value) {
    folders() = std::move(value);
}

const RunFolders& runFolders() {
    return folders();
}

std::filesystem::path resolveAssetPath(const std::filesystem::path& name,
                                       const std::filesystem::path& dataFolder) {
    auto part = name.begin();
    // Compares a whole component: "assets/a.obj" moves, while "assets2/a.obj" and "./assets/a.obj"
    // come back unchanged.
    if (part == name.end() || *part != "assets") {
        return name;
    }
    std::filesystem::path resolved = dataFolder;
    for (++part; part != name.end(); ++part) {
        resolved /= *part;
    }
    return resolved;
}

std::filesystem::path assetPath(const std::filesystem::path& name) {
    return resolveAssetPath(name, runFolders().data);
}

} // namespace vesk
