// The player's settings put to work at once: the keys and pad buttons bound,
// the volumes set, and the role Escape takes in a run.
#pragma once

#include "features/settings/settings_file.h"
#include "game/flow/escape_role.h"

// Binds the keys and pad buttons and sets the volumes, at once.
void applyPlayerSettings(const Settings& settings);
EscapeRole escapeRoleOf(const Settings& settings);
