// Pausing between Play frames and between the Stage intro's frames. The
// pause key or the pad's pause button, pressed (held after it was not),
// stops the game after the frame just shown: the picture stays, dimmed,
// with "PAUSED" over the maze, above the banners' box, and every
// sound holds where it is until it is pressed again. Nothing of the game
// moves meanwhile and the pad is not read for it, so a game paused any
// number of times plays, and records, exactly as one never paused.
#pragma once

#include "game/phases/phases.h"

// Pauses when asked and returns when play goes on: true when the window was
// closed or Escape held while paused (the program ends).
bool quitWhenPaused(GameRun& run);
