// Pausing between Play frames and between the Stage intro's frames. The
// pause key or the pad's pause button, pressed (held after it was not),
// stops the game after the frame just shown: the picture stays, dimmed,
// with "PAUSED" over the maze, above the banners' box, and every
// sound holds where it is until it is pressed again. Where Escape opens the
// pause menu (`escape = menu`), Escape pressed pauses the same way and offers
// Resume, Settings, Quit to title and Quit; the browser page's menu button
// (touch) opens that menu whatever Escape does. Nothing of the game moves
// meanwhile and the pad is not read for it, so a game paused any number of
// times plays, and records, exactly as one never paused. A replay being
// watched is paused by the watching keys alone (EscapeRole::LeavesWatching).
#pragma once

#include "game/flow/pause_menu.h"
#include "game/flow/phases.h"

AfterPause pauseWhenAsked(GameRun& run);
// Where Escape opens the pause menu, an Escape pressed on the Title quits
// (the page's menu button does not).
bool escapePressedToQuit(GameRun& run);
