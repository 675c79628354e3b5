/*
 * Saves setting changes in three steps, each needing the one before: read the old text, edit it in
 * memory, put the result in its place. Writing comes last, so a change that editConfigText refuses
 * leaves the file untouched. The first step that fails ends the save.
 */
#include "settings/ConfigFileSave.hpp"

#include "core/AtomicFile.hpp"

#include <fmt/format.h>

namespace mirefell {

namespace fs = std::filesystem;

std::expected<void, std::string> saveConfigChanges(const fs::path& file,
                                                   std::span<const ConfigChange> changes) {
    const auto old = vesk::readFileIfPresent(file);
    if (!old) {
        return std::unexpected(
            fmt::format("Cannot read {} to save the settings ({})", file.string(), old.error()));
    }
    const auto edited = editConfigText(*old, changes);
    if (!edited) {
        return std::unexpected(
            fmt::format("Cannot save the settings in {}: {}", file.string(), edited.error()));
    }
    if (auto written = vesk::writeFileAtomically(file, *edited, vesk::FileSync::OnDisk); !written) {
        return std::unexpected(
            fmt::format("Cannot save the settings in {} ({})", file.string(), written.error()));
    }
    return {};
}

} // namespace mirefell
