// Many whole games in one process, to see that the game's memory stays flat
// from one run of runGame to the next.
#pragma once

#include <cstdint>
#include <cstdio>

#include "tools/autoplay/headless_play.h"

namespace autoplay {

// What /proc/self/status says of this process, in kB; 0 where unknown.
struct MemoryUse {
    long peakKb;     // VmHWM: the most resident memory so far
    long currentKb;  // VmRSS
};
MemoryUse memoryUse();

// Plays `games` whole games on the headless backend, reading data/ in the
// working directory, in turn: a player who stands still (a game lost), the
// autoplayer (a game won), and the autoplayer slipping with slipSeed (0:
// the game's number). After each game, with the allocator's free memory
// given back to the system, one line on `out`:
//     game 4: lost  peak RSS 21340 kB  RSS 20976 kB
// Returns the number of games that did not get back to the Title. Each game
// is recorded as extras asks.
int playGames(std::FILE* out, long games, uint32_t slipSeed, const RunExtras& extras = {});

}  // namespace autoplay
