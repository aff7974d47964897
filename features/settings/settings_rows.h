// The rows of the Settings screen and what each does to the settings, apart
// from the drawing and the keys: a row for each setting that has one in the
// table (settings_registry.h: the six actions' two keys, the pad's two
// buttons, the volumes, the window, Escape), then the high score's reset and
// the way back. The labels, values and steps are the table's.
#pragma once

#include <string>

#include "features/settings/settings_file.h"

// The table's settings that have a row, in its order, then the screen's own.
enum class SettingsRow {
    KeyUp,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyStart,
    KeyPause,
    PadStart,
    PadPause,
    MusicVolume,
    EffectsVolume,
    WindowScale,
    FullScreen,
    Escape,
    ResetHighScore,
    Back,
};
constexpr int SettingsRowCount = 15;

// "UP", "PAD START", "MUSIC VOLUME", ...
const char* rowLabel(SettingsRow row);
// The action a key row binds (KeyUp .. KeyPause), or -1.
int rowAction(SettingsRow row);
// The value a row shows for the settings, with full screen as the window is
// now (`fullScreenNow`); "" for a row with none (a key row shows its keys
// apart, keyName).
std::string rowValue(const Settings& settings, SettingsRow row, bool fullScreenNow);
// A key place's name as shown: the key, or "-" for none.
std::string keyName(const Settings& settings, int action, int slot);

// Left (-1) or Right (+1) on a row: a volume one step quieter or louder
// (0..MaxVolume), the window scale through 1..MaxWindowScale and FIT, full
// screen and Escape switched. False for a row it does not change.
bool stepSetting(Settings& settings, SettingsRow row, int step, bool fullScreenNow);

// The screen that reads `key` (a key's SDL name) as it is where it reads
// `action` too (features/settings/screen_keys.h): "EDITOR" for W and Up; null when
// none does. Such a key is refused for the action.
const char* screenReadingKey(int action, const std::string& key);
// Binds `key` to place `slot` of `action`. A key that another place holds
// moves here and that place takes this place's key (the two swap), unless
// this place held none and that was its action's only key: then nothing
// changes and the function returns that action (else -1).
int bindKeyWithSwap(Settings& settings, int action, int slot, const std::string& key);
// The pad's Start (pause false) or Pause button; the other one takes the old
// button when it had this one.
void bindPadButtonWithSwap(Settings& settings, bool pause, const std::string& button);
