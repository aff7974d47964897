// What the programs observe of their own run: every game recorded
// (replay_recorder.h) and put on the shelf (replay_shelf.h) when it ends, and
// when the run ends mid-game (Escape held, the window closed), and its high
// score kept (features/scores/kept_high_score.h). Observers
// only: the game's flow is the same with them or without.
#pragma once

#include "features/replay/replay_recorder.h"
#include "features/scores/kept_high_score.h"
#include "game/flow/game_flow.h"

struct GameRecording {
    ReplayRecorder recorder;
    int32_t highScoreBefore = 0;  // the high score as the game's first Play frame found it
    int32_t highScoreShown = 0;   // the high score as the last Play frame left it
    KeptHighScore* keptHighScore = nullptr;  // raised when a game ends above it
};

// Hooks for runGame; `recording` is their context.
GameHooks recordingHooks(GameRecording& recording);
// After runGame returns: saves the game it left unfinished, if any.
void shelveUnfinishedGame(GameRecording& recording);
