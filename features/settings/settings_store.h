// The player's settings as the programs keep them: settings.txt in the
// config folder, read at start and written whole when they change.
#pragma once

#include <string>

#include "features/settings/settings_file.h"

struct SettingsStore {
    std::string path;  // "" without a config folder: then nothing is read or written
    SettingsFile file;
    Settings settings;
};

// Reads `folder`/settings.txt, saying on stderr what was wrong with it. A
// damaged file is kept as settings.txt.bad and written again without its bad
// lines; a file too large to read is moved to settings.txt.bad. A missing
// file, or folder "", leaves every setting at its default.
void loadSettings(const std::string& folder, SettingsStore& store);
// Writes the settings back, keeping the file's comments and unknown keys.
bool saveSettings(SettingsStore& store);
