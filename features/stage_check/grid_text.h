// A stage's 15 x 15 grid file read from its bytes exactly as the game's
// reader takes it (readGridFile over platform::scanInteger), keeping where
// each number stands and where and why reading stopped, so that a fault can
// be shown at its line and column.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/timing_and_layout.h"

constexpr int GridNumbers = MapTiles * MapTiles;

// 1-based line and column (in bytes) of a place in a text file.
struct TextPlace {
    int32_t line;
    int32_t column;
};

enum class GridEnd {
    Whole,           // 225 numbers and nothing but spaces and line ends after them
    EndsEarly,       // the text ends before the 225th number
    StrayCharacter,  // a character that is not a number stops the reader
    TextAfter,       // something follows the 225th number; the game never reads it
};

struct GridText {
    int32_t values[GridNumbers];  // in file order: row by row from the top
    TextPlace places[GridNumbers];
    int32_t count;  // numbers read
    GridEnd end;
    TextPlace endPlace;  // the end of the text, the stray character or what follows
    char stray;          // the stray character, or the first one after the grid
};

// Reads like scanInteger: spaces, carriage returns and line feeds separate
// numbers (a tab does not); a number is an optional minus sign and digits;
// digits past the 32-bit range saturate.
void readGridText(const char* bytes, size_t size, GridText& grid);
