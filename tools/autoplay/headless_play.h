// A run of the real game on the headless backend with the autoplayer at the
// pad, as fast as the machine allows. The game reads data/ in the working
// directory.
#pragma once

#include <cstdint>
#include <string>

#include "tools/autoplay/autoplayer.h"

namespace autoplay {

// firstStage: which stage the data's stage 1 is (see stage_data.h).
// screenshotFolder: when not empty, the first Play frame of every stage is
// saved there as "stageN.png". slipSeed, standsStill: see Autoplayer.
RunReport playHeadless(RunLength length, int firstStage, const std::string& screenshotFolder,
                       uint32_t slipSeed = 0, bool standsStill = false);

}  // namespace autoplay
