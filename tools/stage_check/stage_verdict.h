// Whether a stage that the checker found sound can be cleared: proven when
// its shipped solution replays to the Stage clear, or when the autoplayer
// clears it, whose run is then written as the solution. Otherwise unproven,
// with the best the autoplayer reached; never "impossible".
#pragma once

#include <string>

#include "tools/stage_check/stage_list.h"

namespace stage_check {

struct StageVerdict {
    bool proven = false;
    std::string line;  // how it was proven, or the best reached
};

// Plays the stage as the game's stage 1 in a copy of data/ in the working
// directory, which is left as it was.
StageVerdict judgeStage(const StageEntry& stage);

}  // namespace stage_check
