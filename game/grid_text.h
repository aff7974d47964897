// The one reader of a stage's 15 x 15 grid file, from its bytes: the game
// loads its stages through it (readGridFile), and the stage checker, the
// editor and the importer read with it too. It keeps where each number
// stands and where and why reading stopped, so that a fault can be shown at
// its line and column.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/timing_and_layout.h"

constexpr int GridNumbers = MapTiles * MapTiles;

// A larger grid file is not read at all: the game plays it as missing.
constexpr size_t MaxGridFileBytes = 1u << 20;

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

// Spaces, carriage returns and line feeds separate numbers (a tab does not);
// a number is an optional minus sign and digits ("%d" without its leading
// tabs and plus sign); digits past the 32-bit range saturate at INT32_MIN /
// INT32_MAX. Anything else stops the reader there.
void readGridText(const char* bytes, size_t size, GridText& grid);
