// Words the screens write at run time (key names, pack names, scores, a
// stage's faults), in the game's own 8 x 8 letters from the letter sheet.
#pragma once

#include "game/data_files.h"

constexpr int LetterSize = 8;  // every letter's width and height, shadow included

enum class Ink { White, Yellow, Grey, Red };

struct Lettering {
    int letters[data_files::LetterSheet.cells];  // -1 where the sheet is missing

    void load();
    // `text` with its first letter's top-left corner at (x, y), clipped to
    // the screen. Capitals, digits and the marks of ASCII 32..95; a small
    // letter is drawn as its capital, any other character as '?'.
    void draw(int x, int y, const char* text, Ink ink) const;
    // The same, centred on column centreX.
    void drawCentred(int centreX, int y, const char* text, Ink ink) const;
};

// Whether the lettering draws `c` as itself: capitals, digits and the marks
// of ASCII 32..95, and the small letters (drawn as their capitals).
bool letteringDraws(char c);

// The width `text` takes: LetterSize for each character.
int letteringWidth(const char* text);
