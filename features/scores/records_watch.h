// Watching one of the best games from the Records screen: its replay (kept
// on the replay shelf, features/replay/replay_shelf.h) played on the run's own
// game objects with the watching keys and progress bar of --replay
// (features/replay/replay_watch.h); the run's observers see none of it.
#pragma once

#include "features/scores/score_file.h"
#include "game/flow/phases.h"

// Watches the game to its end or until left (Escape, which must then be let
// go, or the window closed, which the screen's quit check then sees). ""
// once watched; otherwise what the screen says instead: the replay missing,
// unreadable, or of other stages or rules.
const char* watchBestGame(GameRun& run, const BestGame& game);
