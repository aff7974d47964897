/*
 * Changes the panel's counters in place; the high score moves only once passed, and a new stage
 * keeps score and lives.
 */
#include "game/flow/stage_progress.h"

#include "game/timing_and_layout.h"

void scoreCatch(SidePanel& panel) {
    panel.score += CatchScore;
    if (panel.score > panel.highScore) {
        panel.highScore = panel.score;
    }
}

void advanceStage(SidePanel& panel) {
    panel.stage += 1;
    panel.time = StageTime;
    panel.toAppear = StageVesks;
    panel.tick = 0;
}
