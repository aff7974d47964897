// The Records screen, opened by R on the Title: the installed stages' ten
// best games as scores.txt keeps them, a chosen one watched.
#pragma once

#include "game/flow/phases.h"

Phase runRecords(GameRun& run);
