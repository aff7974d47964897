// The character the user steers through the maze.
#pragma once

#include <cstdint>

#include "game/mover.h"

struct Player {
    Mover mover;
    int images[8];  // cells of "data/player.png": up 0-1, down 2-3, right 4-5, left 6-7
    WallFlags walls;
    int32_t animTick;
    int32_t frame;

    void loadImages();
    void reset();
    void inputStep(int padBits);
    void walkAnimationStep();
    void missAnimationStep();
};
