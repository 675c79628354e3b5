/*
 * Reads each row of the settings table from both settings and turns every differing value that is
 * not Unset into a pair of key and formatted text.
 */
#include "menu/SettingsChanges.hpp"

#include "settings/SettingValue.hpp"
#include "settings/SettingsTable.hpp"

#include <string>
#include <variant>

namespace mirefell {

std::vector<ConfigChange> settingsChanges(const Settings& before, const Settings& after) {
    std::vector<ConfigChange> changes;
    for (const SettingRow& row : settingsTable()) {
        const SettingValue value = row.get(after);
        if (value == row.get(before) || std::holds_alternative<Unset>(value)) {
            continue;
        }
        changes.push_back({std::string(row.key), formatSettingValue(value)});
    }
    return changes;
}

} // namespace mirefell
