// The pause menu over a paused game (`escape = menu`): Resume, Settings,
// Quit to title, Quit, in a box below "PAUSED". Up and Down choose, Start
// takes the choice, Escape resumes.
#pragma once

#include "game/phases/pause.h"

AfterPause runPauseMenu(GameRun& run);
