// The autoplayer's record as text: one line per stage.
#pragma once

#include <cstdio>
#include <string>

#include "features/stage_check/stage_faults.h"
#include "tools/autoplay/autoplayer.h"

namespace autoplay {

void printRecord(std::FILE* out, const StageRecord& record);
void printReport(std::FILE* out, const RunReport& report);
// The stage checker's verdict on a stage in one line of counts, then each
// fault it found, naming the stage's two files as given.
void printCheck(std::FILE* out, int stage, const StageReport& report, const std::string& mazeName,
                const std::string& creatureName);

}  // namespace autoplay
