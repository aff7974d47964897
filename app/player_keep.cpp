/*
 * Reads the player's settings and high score at start and turns the full-screen setting into a
 * window mode.
 */
#include "app/player_keep.h"

#include "features/settings/apply_settings.h"
#include "game/flow/game_flow.h"
#include "platform/platform.h"
#include "platform/player_files.h"

void loadPlayerKeep(PlayerKeep& keep) {
    loadSettings(platform::playerFolder(platform::PlayerFolder::Config), keep.settings);
    applyPlayerSettings(keep.settings.settings);
    // Comes after the settings' load, since keepHighScore is read from them.
    loadKeptHighScore(platform::playerFolder(platform::PlayerFolder::Data),
                      keep.settings.settings.keepHighScore, keep.highScore);
}

int windowMode(const PlayerKeep& keep, int programsOwn) {
    switch (keep.settings.settings.fullScreen) {
    case FullScreen::ProgramsOwn:
        return programsOwn;
    case FullScreen::On:
        return WindowModeFullScreen;
    case FullScreen::Off:
        return WindowModeWindowed;
    }
    // A fullScreen value that matches no case falls back to the program's own mode.
    return programsOwn;
}
