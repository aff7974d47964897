// The keys the Title reads as they are, whatever the player binds: S opens
// the Settings screen, R the Records screen (R goes back from it too), E the
// editor.
#pragma once

#include "platform/platform.h"

constexpr int SettingsKey = platform::KeyS;
constexpr int RecordsKey = platform::KeyR;
constexpr int EditorKey = platform::KeyE;
