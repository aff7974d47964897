// Text in the game's own 8 x 8 letters (art/font.txt).
#pragma once

#include <string>

#include "tools/datagen/art_book.h"

// Draws `text` with its top-left corner at (x, y), each letter 8 * scale
// pixels wide, in `colour`. A space leaves a gap; a letter without a glyph
// stops the generator.
void drawText(Image& image, const ArtBook& art, int x, int y, const std::string& text, Rgb colour,
              int scale = 1);
// The same text with a one-`scale` shadow down and to the right.
void drawShadowedText(Image& image, const ArtBook& art, int x, int y, const std::string& text,
                      Rgb colour, Rgb shadow, int scale = 1);
int textWidth(const std::string& text, int scale = 1);
// Draws `text` centred on column `centreX`.
void drawCentredText(Image& image, const ArtBook& art, int centreX, int y, const std::string& text,
                     Rgb colour, Rgb shadow, int scale = 1);
