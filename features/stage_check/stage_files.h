// Checking a stage given by the paths of its maze and creature files.
#pragma once

#include <string>

#include "features/stage_check/stage_faults.h"

// The platform's text files hold at most this much; a larger one does not
// open, and the game plays it as missing.
constexpr size_t MaxGridFileBytes = 1u << 20;

// Reads both files (through the platform) and checks them.
void checkStageAt(const std::string& mazePath, const std::string& creaturePath,
                  StageReport& report);
