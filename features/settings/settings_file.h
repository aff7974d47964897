// The player's settings and their file, settings.txt in the config folder
// (docs/settings-format.md): `key = value` lines and `#` comments. Reading
// never fails: a bad line is reported and its setting keeps its default.
// Writing keeps the file's comments and unknown keys where they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/settings/settings_registry.h"

// Larger files are not read at all.
constexpr size_t MaxSettingsBytes = 1u << 20;
// Longer lines are ignored.
constexpr size_t MaxSettingsLine = 1000;

// A settings file as read: its lines, for writing it back, and what was
// wrong with it.
struct SettingsFile {
    struct Line {
        std::string text;
        int setting = -1;  // the known setting it sets, or -1 (comment, unknown key)
    };
    std::vector<Line> lines;
    // "line N: ..." for each line that was ignored or is unknown.
    std::vector<std::string> warnings;
    // Some line was ignored: the file should be kept aside before it is
    // written again.
    bool damaged = false;
};

// Reads `text` into `settings` (which should hold the defaults) and `file`.
// A setting given twice, a bad value, a line that is not `key = value`, a
// line longer than MaxSettingsLine or holding control characters: a warning,
// and the line becomes a comment saying so when the file is written again.
// An unknown key: a warning, and the line stays as it is. A text longer than
// MaxSettingsBytes: one warning, nothing read.
void readSettings(std::string_view text, Settings& settings, SettingsFile& file);

// The file again with `settings`: every line kept in its place, known
// settings with their values now, settings that differ from their default
// and had no line added at the end.
std::string settingsText(const SettingsFile& file, const Settings& settings);
