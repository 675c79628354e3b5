/*
 * Builds Settings from the entries of a config.txt, whether they come from a stream or a path.
 * Both ways meet in applyEntries, which starts from the defaults and lets each accepted entry
 * overwrite them through its table row.
 */
#include "settings/SettingsFile.hpp"

#include "settings/SettingsTable.hpp"

#include "app/Config.hpp"

#include <spdlog/spdlog.h>

#include <vector>

namespace mirefell {

namespace {

Settings applyEntries(const std::vector<vesk::ConfigEntry>& entries) {
    Settings settings = defaultSettings();
    for (const vesk::ConfigEntry& entry : entries) {
        const SettingRow* row = findSetting(entry.key);
        if (row == nullptr) {
            continue;
        }
        if (auto value = parseSettingValue(*row, entry.value)) {
            // File order matters: render_scale=0.5 then auto ends automatic from 0.5, while auto
            // then 0.5 ends fixed at 0.5.
            row->set(settings, *value);
        } else {
            spdlog::warn("config.txt: ignoring {}={} ({})", entry.key, entry.value, row->refusal);
        }
    }
    return settings;
}

} // namespace

Settings parseSettings(std::istream& in) {
    return applyEntries(vesk::parseConfigEntries(in));
}

Settings readSettings(const std::filesystem::path& path) {
    return applyEntries(vesk::readConfigEntries(path));
}

} // namespace mirefell
