// Which frames of a headless run are worth a screenshot, and saving them.
#pragma once

#include <string>

#include "game/game_flow.h"

namespace screens {

// The phase the frames being shown belong to, as far as the hooks tell.
enum class Phase { Title, Intro, Play, Miss, Clear, Ending, GameOver };

struct Moments {
    std::string folder;
    Phase phase = Phase::Title;
    int framesInPhase = 0;  // flips since the phase began
    int playFrames = 0;     // Play frames of the whole run
    bool saved[16] = {};    // one flag per moment, so each is saved once
};

// Saves the back buffer as <folder>/<name>.png once per run.
void saveOnce(Moments& moments, int moment, const char* name);

// Every flip: the banner and picture phases, a little way into each.
void noteFlip(Moments& moments);
// Every Play frame: the field at its interesting moments (a flash burst,
// fainted creatures, a fusing pair, a fused hunter, a vesk coming back).
void notePlayFrame(Moments& moments, const PlayFrameView& view);
// Game events start the phases that follow them.
void noteEvent(Moments& moments, GameEvent event);

}  // namespace screens
