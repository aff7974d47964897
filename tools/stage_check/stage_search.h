// The stage checker's bounded search for a run that clears a stage, tried
// when the autoplayer does not clear it. The player decides only at tile
// centres (between them it keeps its direction), so the search branches over
// the pad bits there: none (walk on, or stand), left, right, up, down. Each
// branch is played with the game's own Play frame (playFrame and its exits
// on copies of the four objects, nothing drawn) up to the next tile centre,
// the Stage clear or a miss. A beam search over the Play frames: of the runs
// that reach a tile centre in the same frame, the `width` best go on (most
// catches, then nearest to a vesk by the maze's paths), and a state already
// seen (its stateHash in a table of fixed size) is cut. One life only: a
// miss ends a run. It stops at the first Stage clear, when no run is left,
// or after `nodes` tile centres, and it plays the same way every time.
#pragma once

#include <vector>

namespace stage_check {

// About 20 s of one core for a stage the search cannot clear: it then
// plays until every run has missed or run out of time (bench/README.md).
constexpr long DefaultSearchNodes = 400000;
constexpr int SearchWidth = 64;

struct SearchResult {
    bool cleared = false;
    std::vector<int> pads;  // when cleared: every Play frame's pad bits, from the first
    int catches = 0;        // the most catches of any run searched
    int frame = 0;          // the Play frame in which a run first made that many
    long nodes = 0;         // tile centres searched from
};

// Plays the game's stage 1 from data/ in the working directory: the Title,
// the Stage intro and a first Play frame standing, then the search from
// there. Uses the headless backend (reset before and after).
SearchResult searchStage(long nodes = DefaultSearchNodes, int width = SearchWidth);

}  // namespace stage_check
