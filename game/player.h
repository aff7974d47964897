// The character the user steers through the maze.
#pragma once

#include <cstdint>

#include "game/data_files.h"
#include "game/mover.h"

struct Player {
    Mover mover;
    int images[data_files::PlayerSheet.cells];  // up 0-1, down 2-3, right 4-5, left 6-7
    WallFlags walls;
    int32_t animTick;
    int32_t frame;

    void loadImages();
    void reset();
    void inputStep(int padBits);
    void walkAnimationStep();
    void missAnimationStep();
};
