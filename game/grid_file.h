// The two 15 x 15 text files of a stage, the maze and the creature file, are
// read alike: 225 integers, the grid row by row from the top and each row
// from the left.
#pragma once

#include <cstdint>

#include "game/timing_and_layout.h"
#include "platform/platform.h"

// Calls visit(column, row, value) for each integer of the file in that
// order. The file is outside input: a missing file visits nothing, and
// reading stops at the first integer that cannot be read, that is at the
// end of the file and also at a stray character, which scanInteger leaves
// unread so that every later read would fail on it again.
template <typename Visit>
void readGridFile(const char* file, Visit visit) {
    const int handle = platform::openFile(file);
    if (handle == 0) {
        return;
    }
    for (int row = 0; row < MapTiles; ++row) {
        for (int column = 0; column < MapTiles; ++column) {
            int32_t value = 0;
            if (platform::scanInteger(handle, &value) != 1) {
                platform::closeFile(handle);
                return;
            }
            visit(column, row, value);
        }
    }
    platform::closeFile(handle);
}
