// Checking a stage given by the paths of its maze and creature files.
#pragma once

#include <string>

#include "features/stage_check/stage_faults.h"

// Reads both files (through the platform) and checks them.
void checkStageAt(const std::string& mazePath, const std::string& creaturePath,
                  StageReport& report);
