// The replay tool's output: one JSON object per line, no spaces, keys in a
// fixed order. Bug reports and tests depend on this format: keep it stable.
#pragma once

#include <string>

#include "game/flow/game_flow.h"

// {"f":F,"in":P,"res":R,"player":[...],"panel":[...],"stage":[...],"c":[...],"p":[...]}
std::string frameLine(long frame, const PlayFrameView& view);
// {"event":"clear","f":F}, {"event":"miss","f":F}, {"event":"end","f":F}
std::string frameEventLine(const char* event, long frame);
// {"event":"ending"}, {"event":"gameover"}
std::string eventLine(const char* event);
