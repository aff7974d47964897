// The scoring state of a game and its display in the 160-pixel strip right
// of the field.
#pragma once

#include <cstdint>

#include "game/data_files.h"

struct SidePanel {
    int32_t toAppear;  // vesk icons drawn
    int32_t score;
    int32_t stage;  // 1..8 in play, 9 in the Ending
    int32_t time;
    int32_t lives;
    int32_t highScore;
    int32_t tick;  // Play frames towards the next time step
    int sideImage;
    int digits[data_files::DigitSheet.cells];
    int iconImage;
    int black;

    void construct();
    void drawPanel() const;
    // `value` right-aligned with its last digit's cell at (x, y).
    void drawNumber(int x, int y, int value) const;
};
