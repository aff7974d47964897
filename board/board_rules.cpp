/*
 * Adds the build's raise, zero unless defined, to the game's ReplayRules.
 */
#include "board/board_rules.h"

#include "features/replay/replay_file.h"

#ifndef VESK_BOARD_RULES_RAISED
#define VESK_BOARD_RULES_RAISED 0
#endif

int boardRules() { return ReplayRules + VESK_BOARD_RULES_RAISED; }
