// The autoplayer's record as text: one line per stage.
#pragma once

#include <cstdio>

#include "tools/autoplay/autoplayer.h"
#include "tools/autoplay/stage_check.h"

namespace autoplay {

void printRecord(std::FILE* out, const StageRecord& record);
void printReport(std::FILE* out, const RunReport& report);
void printCheck(std::FILE* out, int stage, const StageCheck& check);

}  // namespace autoplay
