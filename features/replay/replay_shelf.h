// The replays the programs keep: every game saved when it ends (or is quit)
// into the data folder's replays/, named by its date and time
// ("2026-12-17_18-05-42.replay"; "-best" before the dot for a game that set
// a new high score). The last KeptReplays games stay, every "-best" one, and
// every one that scores.txt names among the best games (so that the Records
// screen can show it): pruning is told their names.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "features/replay/replay_file.h"

constexpr int KeptReplays = 20;

// The file name of a game that ended at `when` (local time); a copy from 2
// is the copy-th game saved within that second.
std::string replayFileName(std::time_t when, bool newHighScore, int copy);

// The names among `names` that go when a folder holds them: all but the
// newest KeptReplays of those neither "-best" nor among `kept` (names sort
// by time).
std::vector<std::string> replaysToRemove(const std::vector<std::string>& names,
                                         const std::vector<std::string>& kept);

// The player's replays/ folder, "" without a data folder.
std::string replayShelfFolder();
// Saves the replay, ended at `when`, into the player's replays/ folder; its
// file name, or "" when nothing was saved (said on stderr).
std::string shelveReplay(const Replay& replay, bool newHighScore, std::time_t when);
// Removes the old replays but those named in `kept`.
void pruneReplayShelf(const std::vector<std::string>& kept);
