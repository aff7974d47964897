// Whether a stage that the checker found sound can be cleared: proven when
// its shipped solution replays to the Stage clear (replayed alone, nothing
// else is tried), or when the autoplayer or else the bounded search
// (stage_search.h) clears it, whose run is then verified as a replay and
// written as the solution. Otherwise unproven, with the most catches either
// reached; never "impossible".
#pragma once

#include <string>

#include "tools/stage_check/stage_list.h"
#include "tools/stage_check/stage_search.h"

namespace stage_check {

struct StageVerdict {
    bool proven = false;
    std::string line;  // how it was proven, or the best reached
};

struct VerdictOptions {
    bool autoplayer = true;  // false: the search alone (the benchmark times it so)
    long searchNodes = DefaultSearchNodes;
};

// Plays the stage as the game's stage 1 in a copy of data/ in the working
// directory, which is left as it was.
StageVerdict judgeStage(const StageEntry& stage, const VerdictOptions& options = {});

}  // namespace stage_check
