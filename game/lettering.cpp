/*
 * Draws text glyph by glyph from a sheet that keeps each ink's glyphs in one consecutive run: the
 * ink picks the run, the character the cell within it. The handles must be loaded before anything
 * is drawn.
 */
#include "game/lettering.h"

#include <cstring>

#include "game/load_files.h"
#include "platform/platform.h"

namespace {

// The sheet cell of `c` among one ink's glyphs.
int glyphOf(char c) {
    if (!letteringDraws(c)) c = '?';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // For example 'a' becomes 'A', and 65 - 32 gives cell 33.
    return c - ' ';
}

}  // namespace

void Lettering::load() { loadSheetFile(data_files::LetterSheet, letters); }

void Lettering::draw(int x, int y, const char* text, Ink ink) const {
    const int first = static_cast<int>(ink) * data_files::LetterGlyphs;
    for (; *text; ++text, x += LetterSize) {
        const int letter = letters[first + glyphOf(*text)];
        // A space or a missing cell draws nothing, yet x still moves on.
        if (*text != ' ' && letter >= 0) platform::drawImage(x, y, letter, 1);
    }
}

void Lettering::drawCentred(int centreX, int y, const char* text, Ink ink) const {
    draw(centreX - letteringWidth(text) / 2, y, text, ink);
}

bool letteringDraws(char c) {
    return (c >= 'a' && c <= 'z') || (c >= ' ' && c < ' ' + data_files::LetterGlyphs);
}

int letteringWidth(const char* text) { return static_cast<int>(std::strlen(text)) * LetterSize; }
