// The pause menu over a paused game (`escape = menu`): Resume, Settings,
// Quit to title, Quit, in a box below "PAUSED". Up and Down choose, Start
// takes the choice, Escape resumes. Quit to title is taken once the key that
// chose it is let go: the Title shows, and does not take it as Start.
#pragma once

#include "game/flow/phases.h"

// What follows a pause (game/flow/pause.h) or the menu.
enum class AfterPause {
    Play,   // not paused, or resumed
    Title,  // back to the Title: the phase's sound stopped, the high score carried
    Quit,   // the program ends: Quit chosen, the window closed, Escape held where it quits
};

AfterPause runPauseMenu(GameRun& run);
