// Whether a replay can be played by this game with its installed stages.
#pragma once

#include <string>

#include "features/replay/replay_file.h"

// Empty when the replay's rules and stage files are this game's; otherwise one
// line naming what differs: "made under rules 2, this game plays rules 1",
// "stage files differ: stage03.txt, estage03.txt". Reads the stage files from
// data/ in the working directory. A stage pack's replay is played with the
// pack in `packFolder`, or when that is "" the one of its name in the
// player's packs/ folder; it must read, check and have the replay's hash.
// Only checks: playReplayStages then makes its stages the ones played.
std::string replayMismatch(const Replay& replay, const std::string& packFolder = "");
// Makes the stages of a replay that replayMismatch passed the ones played:
// the shipped ones, or its pack, from `packFolder` as replayMismatch found
// it. A pack that no longer plays (changed since) leaves them as they were.
void playReplayStages(const Replay& replay, const std::string& packFolder = "");

// The file at `path` read and checked as a replay: false with one line
// ("line 4: ...", "cannot read ...") when it is not one.
bool loadReplayFile(const std::string& path, Replay& replay, std::string& message);
