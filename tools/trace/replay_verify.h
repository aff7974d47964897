// Verifying a replay: the game played headlessly from the replay's pad bits
// and recorded again as the game records, its checks and its end compared
// with the file's as they come.
#pragma once

#include <string>

#include "features/replay/replay_file.h"

struct Verdict {
    int status;         // 0 the same game, 1 a desync
    std::string line;   // "OK end ..." or "DESYNC at frame N: ..."
    int stagesCleared;  // Stage clears the game played through
};

// Plays the replay in this process (headless, data/ in the working
// directory); the replay must match the installed game (replayMismatch) and
// its stages be the ones played (playReplayStages).
Verdict verifyReplay(const Replay& expected);
