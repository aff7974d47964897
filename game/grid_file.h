// The two 15 x 15 text files of a stage, the maze and the creature file, are
// read alike: 225 integers, the grid row by row from the top and each row
// from the left.
#pragma once

#include <cstdint>
#include <string>

#include "game/grid_text.h"
#include "platform/player_files.h"

// Calls visit(column, row, value) for each integer of the file in that
// order. The file is outside input: a missing or oversized file visits
// nothing, and reading stops at the first integer that cannot be read, that
// is at the end of the file and also at a stray character.
template <typename Visit>
void readGridFile(const char* file, Visit visit) {
    std::string text;
    if (!platform::readWholeFile(file, MaxGridFileBytes, text)) {
        return;
    }
    GridText grid;
    readGridText(text.data(), text.size(), grid);
    for (int number = 0; number < grid.count; ++number) {
        visit(number % MapTiles, number / MapTiles, grid.values[number]);
    }
}
