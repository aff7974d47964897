// What the programs keep of the player between runs: the settings (config
// folder) and the high score (data folder), read once at start.
#pragma once

#include "game/scores/kept_high_score.h"
#include "game/settings/settings_store.h"

struct PlayerKeep {
    SettingsStore settings;
    KeptHighScore highScore;
};

// Reads both from the player's folders (run from the data folder: the high
// score belongs to the stages found there) and applies the settings that
// the game has so far: the keys and pad buttons, the volumes.
void loadPlayerKeep(PlayerKeep& keep);
// The window mode to start in: the program's own (WindowModeWindowed or
// WindowModeFullScreen) unless full_screen says otherwise.
int windowMode(const PlayerKeep& keep, int programsOwn);
