#include "controls/BindingsConfig.hpp"

#include "settings/SettingsTable.hpp"

namespace mirefell {

std::vector<ConfigChange> bindingChanges(const Bindings& bindings) {
    // The rows read the bindings out of a Settings; only that member of it is the player's here.
    Settings settings = defaultSettings();
    settings.bindings = bindings;
    std::vector<ConfigChange> changes;
    for (const SettingRow& row : settingsTable()) {
        if (row.type == SettingType::Key || row.type == SettingType::Button) {
            changes.push_back({std::string(row.key), formatSettingValue(row.get(settings))});
        }
    }
    return changes;
}

} // namespace mirefell
