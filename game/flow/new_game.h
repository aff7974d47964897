// The start of a game, shared by the Title and the editor's test-play: the
// four game objects set up afresh, then stage 1 loaded.
#pragma once

#include "game/flow/phases.h"

// Only the high score passes from the game before.
void setUpNewGame(GameRun& run);
void beginFirstStage(GameRun& run);
// The run's own pictures from the stages played (data/'s, or a pack's own):
// the banner words and the Ending's picture now, the paused word at the next
// pause.
void loadRunPictures(GameRun& run);
