// Which frames of a headless run are worth a screenshot, and saving them.
#pragma once

#include <string>

#include "game/flow/game_flow.h"

namespace screens {

struct Moments {
    std::string folder;
    Phase phase = Phase::Title;  // the phase the game announced last
    int framesInPhase = 0;       // flips since it began
    int playFrames = 0;          // Play frames of the whole run
    bool saved[16] = {};         // one flag per moment, so each is saved once
};

// Saves the back buffer as <folder>/<name>.png once per run.
void saveOnce(Moments& moments, int moment, const char* name);

// Every phase as it begins.
void notePhase(Moments& moments, Phase phase);
// Every flip: the banner and picture phases, a little way into each.
void noteFlip(Moments& moments);
// Every Play frame: the field at its interesting moments (a flash burst,
// fainted creatures, a fusing pair, a fused hunter, a vesk coming back).
void notePlayFrame(Moments& moments, const PlayFrameView& view);

}  // namespace screens
