// The player's settings and their file, settings.txt in the config folder
// (docs/settings-format.md): `key = value` lines and `#` comments. Reading
// never fails: a bad line is reported and its setting keeps its default.
// Writing keeps the file's comments and unknown keys where they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The actions a key can be bound to, in the file's order.
enum class Action { Up, Down, Left, Right, Start, Pause };
constexpr int ActionCount = 6;
constexpr int KeysPerAction = 2;

constexpr int MaxVolume = 10;
constexpr int MaxWindowScale = 8;
constexpr int WindowScaleFit = 0;
// Larger files are not read at all.
constexpr size_t MaxSettingsBytes = 1u << 20;
// Longer lines are ignored.
constexpr size_t MaxSettingsLine = 1000;

enum class FullScreen { ProgramsOwn, On, Off };
enum class EscapeKey { Quits, OpensMenu };

// Everything at its default is the game as it always played.
struct Settings {
    // SDL scancode names, "" for none.
    std::string keys[ActionCount][KeysPerAction] = {{"Up", "Keypad 8"},
                                                    {"Down", "Keypad 2"},
                                                    {"Left", "Keypad 4"},
                                                    {"Right", "Keypad 6"},
                                                    {"Z", ""},
                                                    {"P", ""}};
    // SDL game controller button names.
    std::string padStart = "a";
    std::string padPause = "back";
    int musicVolume = MaxVolume;  // 0..MaxVolume; MaxVolume plays the sounds as made
    int effectsVolume = MaxVolume;
    int windowScale = 1;  // 1..MaxWindowScale, or WindowScaleFit
    FullScreen fullScreen = FullScreen::ProgramsOwn;
    EscapeKey escape = EscapeKey::Quits;
    bool keepHighScore = true;

    bool operator==(const Settings&) const = default;
};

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
