// Every setting once: its name in settings.txt, the values it takes, its
// default, its row on the Settings screen and its line in the table of
// docs/settings-format.md. The file's reader and writer (settings_file.*) and
// the screen's rows (settings_rows.*) go through the table; a test holds the
// document to it. A new setting is a member of Settings, a line of the table,
// a row of the document and the code that uses it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The actions a key can be bound to, in the file's order.
enum class Action { Up, Down, Left, Right, Start, Pause };
constexpr int ActionCount = 6;
constexpr int KeysPerAction = 2;

constexpr int MaxVolume = 10;
constexpr int MaxWindowScale = 8;
constexpr int WindowScaleFit = 0;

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

// How a setting's row on the Settings screen shows and changes it.
enum class SettingRow {
    None,       // no row
    Keys,       // its two keys; Start waits for a key, Left and Right pick which
    PadButton,  // the button; Start waits for a pad button
    Steps,      // the value; Left and Right step through the values
};

struct SettingEntry {
    const char* key;     // its name in settings.txt
    const char* values;  // what it takes, as a bad line's warning says: "must be ..."
    // The document's words for its values, and for its default where that
    // is not simply the default written to the file (null).
    const char* described;
    const char* describedDefault;
    const char* label;  // its row's label, for a row
    SettingRow row;
    // Reads a value into `settings`; false (and `settings` unchanged) for a
    // value it does not take.
    bool (*read)(std::string_view value, Settings& settings);
    std::string (*write)(const Settings& settings);
    // What a Steps row shows, with full screen as the window is now, and one
    // step of Left (-1) or Right (+1) on it; null for other rows.
    std::string (*shown)(const Settings& settings, bool fullScreenNow);
    void (*step)(Settings& settings, int step, bool fullScreenNow);
};

// The settings in the file's order, which is also the order of their rows.
constexpr int SettingCount = 14;
extern const SettingEntry SettingEntries[SettingCount];

// The entry named `key` in a file, or -1.
int settingNamed(std::string_view key);
