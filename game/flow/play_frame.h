// One Play frame, in the order the game runs its steps:
//    1  record the clock; clear the screen
//  2-9  playFrameLogic: the player's walls, the pad and the player's move,
//       every creature's walls, steer, life cycle, test contacts, the score,
//       the panel's icon count
//   10  drawPlayFrame: the map, the creatures with pickups and flash, the
//       player, the panel
//   11  advanceStageTime
//   12  flip, pace, quit check
// runPlay's loop runs playFrame and then the exit tests (phaseAfterFrame);
// the benchmark and the stage checker's search run the same functions.
#pragma once

#include "game/flow/phases.h"

// What steps 2 to 9 leave for the exit tests and the observers.
struct PlayMoves {
    int pad;     // the pad bits read
    int result;  // the contact result
};

struct PlayFrameOutcome {
    PlayMoves moves;
    bool quit;  // the quit check asks to end the program
};

PlayFrameOutcome playFrame(GameRun& run);

PlayMoves playFrameLogic(GameRun& run);
void drawPlayFrame(GameRun& run);
// `tick` counts the frame; once it passes 60 the time falls by one.
void advanceStageTime(SidePanel& panel);
// 13. The exits after a Play frame: Stage clear on the last catch (it wins
// over a miss in the same frame), Miss on a miss or the time below 0, else
// Play goes on.
Phase phaseAfterFrame(const PlayMoves& moves, const SidePanel& panel);
