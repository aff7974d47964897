// The pause menu over a paused game (`escape = menu`): Resume, Settings,
// Quit to title, Quit, in a box below "PAUSED". Up and Down choose, Start
// takes the choice, Escape resumes. Quit to title is taken once the key that
// chose it is let go: the Title shows, and does not take it as Start.
#pragma once

#include "game/flow/pause.h"

AfterPause runPauseMenu(GameRun& run);
