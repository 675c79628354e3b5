/*
 * Lists the room models on disk for the generator to draw from. The first folder that cannot be
 * opened or yields no model ends the listing with an error, so a returned catalogue has at least
 * one model per folder.
 */
#include "dungeon/RoomCatalogue.hpp"

#include "core/AssetPath.hpp"

#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <system_error>

namespace mirefell {

namespace dungeon {

std::expected<RoomCatalogue, std::string> listRoomCatalogue(std::string_view root) {
    namespace fs = std::filesystem;
    RoomCatalogue catalogue;
    for (std::size_t index = 0; index < kCatalogueFolders.size(); ++index) {
        const fs::path folder = fs::path(root) / kCatalogueFolders[index];
        std::error_code error;
        fs::directory_iterator it(vesk::assetPath(folder), error);
        if (error) {
            return std::unexpected(
                fmt::format("Cannot list room folder {}: {}", folder.string(), error.message()));
        }
        // Directory order is unspecified; the set sorts the names, which the same seed needs to
        // give the same dungeon.
        for (const auto& entry : it) {
            std::error_code kindError;
            // An entry whose type cannot be read counts as not regular and is skipped.
            if (!entry.is_regular_file(kindError) || entry.path().extension() != ".obj") {
                continue;
            }
            // Kept as a name under the root, like every other asset name the game loads.
            catalogue.folders[index].insert((folder / entry.path().filename()).string());
        }
        if (catalogue.folders[index].empty()) {
            return std::unexpected(fmt::format("Room folder {} holds no .obj room model", folder.string()));
        }
    }
    return catalogue;
}

} // namespace dungeon

} // namespace mirefell
