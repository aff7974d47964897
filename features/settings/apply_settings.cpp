/*
 * Hands a Settings on to the platform layer: the key names action by action, then the pad buttons,
 * then the two volumes. A name that is refused costs a line on stderr and does not stop the rest.
 * The Escape choice is not applied here, only turned into the role that a run works with.
 */
#include "features/settings/apply_settings.h"

#include <cstdio>
#include <string>

#include "features/settings/settings_registry.h"
#include "game/load_files.h"
#include "platform/platform.h"

namespace {

void warn(const std::string& what) {
    std::fprintf(stderr, "Vesk Mirel: settings.txt: %s\n", what.c_str());
    std::fflush(stderr);
}

}  // namespace

// A name the keyboard or the pad does not know leaves that action with its
// default keys, so that no action is left without a key.
void applyPlayerSettings(const Settings& settings) {
    for (int action = 0; action < ActionCount; ++action) {
        const std::string(&keys)[KeysPerAction] = settings.keys[action];
        if (!platform::bindKeys(action, keys[0].c_str(), keys[1].c_str())) {
            warn(std::string(SettingEntries[action].key) + ": a key name SDL does not know ('" +
                 keys[0] + (keys[1].empty() ? "" : "', '" + keys[1]) + "'); using the default");
            // A fresh Settings holds the default names. Both keys go back to them, even when only
            // one of the two was refused.
            const Settings defaults;
            platform::bindKeys(action, defaults.keys[action][0].c_str(),
                               defaults.keys[action][1].c_str());
        }
    }
    if (!platform::bindPadButtons(settings.padStart.c_str(), settings.padPause.c_str())) {
        warn("a pad button name SDL does not know ('" + settings.padStart + "', '" +
             settings.padPause + "'); using the default for it");
    }
    setVolumeLevels(settings.musicVolume, settings.effectsVolume);
}

EscapeRole escapeRoleOf(const Settings& settings) {
    return settings.escape == EscapeKey::Quits ? EscapeRole::Quits : EscapeRole::OpensMenu;
}
