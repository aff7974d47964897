// The keys that screens read as they are, whatever the player binds, with
// the actions each screen reads beside them: a key bound to one of those
// actions would act twice there (W for Up in the editor picks the wall tool
// and moves the cursor; S for Start on the Title opens the Settings screen).
// The Settings screen refuses such a key for such an action. A watched
// replay's keys are left out: its pad bits are the replay's.
#pragma once

#include "features/editor/editor_input.h"
#include "features/settings/settings_file.h"
#include "game/flow/title_keys.h"
#include "platform/platform.h"

constexpr int actionBit(Action action) { return 1 << static_cast<int>(action); }

struct ScreenKeys {
    const char* screen;  // as the Settings screen names it
    int actions;         // the actionBit of each action the screen reads
    const int* keys;
    int keyCount;
};

inline constexpr int TitleKeys[] = {SettingsKey, RecordsKey, EditorKey};
inline constexpr int RecordsKeys[] = {RecordsKey};

inline constexpr ScreenKeys KeysOfScreens[] = {
    {"TITLE", actionBit(Action::Start) | actionBit(Action::Left) | actionBit(Action::Right),
     TitleKeys, 3},
    {"RECORDS SCREEN",
     actionBit(Action::Up) | actionBit(Action::Down) | actionBit(Action::Start) |
         actionBit(Action::Left),
     RecordsKeys, 1},
    {"EDITOR",
     actionBit(Action::Up) | actionBit(Action::Down) | actionBit(Action::Left) |
         actionBit(Action::Right),
     EditorKeys, EditorKeyCount},
};
