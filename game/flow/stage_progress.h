// The scoring and stage counters that several phases change alike.
#pragma once

#include "game/panel/side_panel.h"

// A catch scores 100; the high score follows the score.
void scoreCatch(SidePanel& panel);
// The next stage number with a fresh time, tick and count of vesks to appear.
void advanceStage(SidePanel& panel);
