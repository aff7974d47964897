/*
 * Adds a catch's 100 points, lifting the high score with them, and resets the panel for the next
 * stage.
 */
#include "game/phases/stage_progress.h"

void scoreCatch(SidePanel& panel) {
    panel.score += 100;
    if (panel.score > panel.highScore) {
        panel.highScore = panel.score;
    }
}

void advanceStage(SidePanel& panel) {
    panel.stage += 1;
    panel.time = 100;
    panel.toAppear = 15;
    panel.tick = 0;
}
