// The replays the programs keep: every game saved when it ends (or is quit)
// into the data folder's replays/, named by its date and time
// ("2026-12-17_18-05-42.replay"; "-best" before the dot for a game that set
// a new high score). The last KeptReplays games stay, and every "-best" one.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "game/replay/replay_file.h"

constexpr int KeptReplays = 20;

// The file name of a game that ended at `when` (local time); a copy from 2
// is the copy-th game saved within that second.
std::string replayFileName(std::time_t when, bool newHighScore, int copy);

// The names among `names` that go when a folder holds them: all but the
// newest KeptReplays of those not "-best" (names sort by time).
std::vector<std::string> replaysToRemove(const std::vector<std::string>& names);

// Saves the replay into the player's replays/ folder and removes the old
// ones. Says on stderr, once, when there is no folder; false when nothing was
// saved.
bool shelveReplay(const Replay& replay, bool newHighScore);
