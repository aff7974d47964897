// The Settings screen, opened from the Title (S) and from the pause menu:
// Up and Down choose a row; Start on a key row asks for the key (Escape
// cancels; a key another action holds swaps places with this one), Left and
// Right choose the first or second key of a row, change a volume (heard at
// once), the window scale, full screen and Escape's role; the high score is
// reset from the Title only, after a question. Every change applies at once
// and the settings are saved to settings.txt as the screen closes (Escape,
// or Start on BACK).
#pragma once

#include "features/scores/kept_high_score.h"
#include "features/settings/settings_store.h"
#include "game/flow/phases.h"

enum class SettingsOpened { FromTitle, FromPause };

// What the screen changes and saves: the player's settings, and the kept
// high score it may reset.
struct SettingsScreenKeep {
    SettingsStore& settings;
    KeptHighScore& highScore;
};

// True when the window was closed meanwhile (the program ends).
bool runSettingsScreen(const SettingsScreenKeep& keep, GameRun& run, SettingsOpened from);
// From the Title; back to it once S, which opened the screen, is up.
Phase runSettings(const SettingsScreenKeep& keep, GameRun& run);
