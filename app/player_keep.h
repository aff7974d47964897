// What the programs keep of the player between runs: the settings (config
// folder) and the high score (data folder), read once at start.
#pragma once

#include "features/scores/kept_high_score.h"
#include "features/settings/settings_store.h"

struct PlayerKeep {
    SettingsStore settings;
    KeptHighScore highScore;
};

// Reads both from the player's folders (run from the data folder: the high
// score belongs to the stages found there) and applies the keys, the pad
// buttons and the volumes (the run applies the window's and Escape's).
void loadPlayerKeep(PlayerKeep& keep);
// The window mode to start in: the program's own (WindowModeWindowed or
// WindowModeFullScreen) unless full_screen says otherwise.
int windowMode(const PlayerKeep& keep, int programsOwn);
