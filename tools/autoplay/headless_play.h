// A run of the real game on the headless backend with the autoplayer at the
// pad, as fast as the machine allows. The game reads data/ in the working
// directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/replay/replay_file.h"
#include "tools/autoplay/autoplayer.h"

namespace autoplay {

// What a run may do besides playing.
struct RunExtras {
    // When not empty, the game is saved there as a replay when it ends
    // (recordedReplayName).
    std::string recordFolder;
    // From 1: the run ends after this many Play frames, as a player quitting.
    long quitAfterFrames = 0;
    // When not null, receives the game as recorded when the run ends.
    Replay* recorded = nullptr;
    // When not null, the Play frames' pad bits in order (0 past the end), in
    // place of the autoplayer's choices: a run found elsewhere played again.
    const std::vector<int>* pads = nullptr;
};

// "autoplay-N-RESULT.replay": the N-th game this process recorded.
std::string recordedReplayName(int number, const char* result);

// firstStage: which stage the data's stage 1 is (see stage_data.h).
// screenshotFolder: when not empty, the first Play frame of every stage is
// saved there as "stageN.png". slipSeed, standsStill: see Autoplayer.
RunReport playHeadless(RunLength length, int firstStage, const std::string& screenshotFolder,
                       uint32_t slipSeed = 0, bool standsStill = false,
                       const RunExtras& extras = {});

}  // namespace autoplay
