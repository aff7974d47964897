/*
 * Turns a row of the Settings screen into an entry of the settings table, and lets that entry
 * supply the label, the value and the step. Row and table share one order, so settingOfRow finds
 * the entry by counting. The two bind functions change Settings directly and swap places, so that
 * a key or button moves instead of being doubled.
 */
#include "features/settings/settings_rows.h"

#include "features/settings/screen_keys.h"
#include "platform/key_names.h"

namespace {

// The rows after the settings' own, which are not settings.
constexpr const char* ResetHighScoreLabel = "RESET HIGH SCORE";
constexpr const char* BackLabel = "BACK";

// Counts down over the entries that have a row: for KeyDown (1) the first such entry takes index
// to 0 and the second is returned. Rows past the table's run out of entries and give -1.
int settingOfRow(SettingsRow row) {
    int index = static_cast<int>(row);
    for (int setting = 0; setting < SettingCount; ++setting) {
        if (SettingEntries[setting].row == SettingRow::None) continue;
        if (index-- == 0) return setting;
    }
    return -1;
}

}  // namespace

const char* rowLabel(SettingsRow row) {
    // The screen's own rows come first because settingOfRow gives -1 for them, which must not
    // index the table.
    if (row == SettingsRow::ResetHighScore) return ResetHighScoreLabel;
    if (row == SettingsRow::Back) return BackLabel;
    return SettingEntries[settingOfRow(row)].label;
}

int rowAction(SettingsRow row) {
    const int setting = settingOfRow(row);
    // The table index doubles as the action number, so the key entries must stay first in the
    // table, in Action's order.
    return setting >= 0 && SettingEntries[setting].row == SettingRow::Keys ? setting : -1;
}

std::string keyName(const Settings& settings, int action, int slot) {
    const std::string& key = settings.keys[action][slot];
    return key.empty() ? "-" : key;
}

std::string rowValue(const Settings& settings, SettingsRow row, bool fullScreenNow) {
    const int setting = settingOfRow(row);
    if (setting < 0) return std::string();
    const SettingEntry& entry = SettingEntries[setting];
    switch (entry.row) {
    case SettingRow::PadButton:
        return entry.write(settings);
    case SettingRow::Steps:
        return entry.shown(settings, fullScreenNow);
    case SettingRow::Keys:
    case SettingRow::None:
        break;
    }
    return std::string();
}

bool stepSetting(Settings& settings, SettingsRow row, int step, bool fullScreenNow) {
    const int setting = settingOfRow(row);
    if (setting < 0 || SettingEntries[setting].row != SettingRow::Steps) return false;
    SettingEntries[setting].step(settings, step, fullScreenNow);
    return true;
}

const char* screenReadingKey(int action, const std::string& key) {
    for (const ScreenKeys& screen : KeysOfScreens) {
        // Bit n of actions stands for action n.
        if ((screen.actions & (1 << action)) == 0) continue;
        for (int i = 0; i < screen.keyCount; ++i) {
            for (int which = 0; which < 2; ++which) {
                if (key == platform::keyName(screen.keys[i], which)) return screen.screen;
            }
        }
    }
    return nullptr;
}

int bindKeyWithSwap(Settings& settings, int action, int slot, const std::string& key) {
    std::string& place = settings.keys[action][slot];
    for (int other = 0; other < ActionCount; ++other) {
        for (int otherSlot = 0; otherSlot < KeysPerAction; ++otherSlot) {
            std::string& held = settings.keys[other][otherSlot];
            if (held != key || &held == &place) continue;
            const std::string& partner = settings.keys[other][1 - otherSlot];
            // Tested before anything is written. By default P is Pause's only key, so P for
            // Start's empty second place returns 5 (Pause); for the first place, Pause gets Z
            // instead.
            if (place.empty() && other != action && partner.empty()) return other;
            held = place;
        }
    }
    place = key;
    return -1;
}

void bindPadButtonWithSwap(Settings& settings, bool pause, const std::string& button) {
    std::string& place = pause ? settings.padPause : settings.padStart;
    std::string& other = pause ? settings.padStart : settings.padPause;
    // The old button is handed over before place is overwritten.
    if (other == button) other = place;
    place = button;
}
