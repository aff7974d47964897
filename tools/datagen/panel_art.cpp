#include "tools/datagen/panel_art.h"

#include <string>

#include "game/data_files.h"
#include "tools/datagen/lettering.h"

namespace {

using namespace panel_layout;

// A black window sunk into the panel, with a light rim above and left and a
// dark one below and right.
void window(Image& panel, const ArtBook& art, int x, int y, int w, int h) {
    panel.fill(x - 2, y - 2, w + 4, h + 4, art.colour("light"));
    panel.fill(x, y, w + 2, h + 2, art.colour("shade"));
    panel.fill(x, y, w, h, LetterBackground);
}

// A border of dark bricks, 8 pixels wide all round.
void frame(Image& panel, const ArtBook& art) {
    const Image bricks = art.picture("dark_bricks");
    for (int y = 0; y < Height; y += bricks.height)
        for (int x = 0; x < Width; x += bricks.width) panel.blit(bricks, x, y);
    panel.fill(8, 8, Width - 16, Height - 16, art.colour("night"));
}

}  // namespace

Image sidePanel(const ArtBook& art) {
    Image panel(Width, Height, ColourKey);
    frame(panel, art);
    const Rgb label = art.colour("cyan");
    const Rgb shadow = art.colour("deep");

    const char* names[4] = {"HI-SCORE", "SCORE", "STAGE", "TIME"};
    for (int i = 0; i < 4; ++i) {
        drawShadowedText(panel, art, 20, NumberY[i] - 14, names[i], label, shadow);
        window(panel, art, 36, NumberY[i] - 4, LastDigitX + 12 - 36, 16);
    }

    // The lives band: marks on black, with black room on both sides for the
    // game's box that hides the lives already lost.
    drawShadowedText(panel, art, 20, LivesY, "LIFE", label, shadow);
    window(panel, art, LivesBoxStart - 4, LivesY - 4, LivesBoxEnd + 4 - LivesBoxStart, 16);
    const Image mark = art.picture("life_mark");
    for (int i = 0; i < 4; ++i) panel.blit(mark, LifeMarkX + 8 * i, LivesY, 1, false);

    drawShadowedText(panel, art, 20, IconY[0] - 20, "VESKS LEFT", label, shadow);
    window(panel, art, IconX - 4, IconY[0] - 4, Width - 8 - 4 - (IconX - 4), 72);

    // A reminder of who is who at the foot of the panel.
    panel.blit(art.picture("vesk_down"), 28, 418, 2);
    panel.blit(art.picture("mirel_down"), 64, 418, 2);
    panel.blit(art.picture("veskmirel_down"), 100, 418, 2);
    return panel;
}

Image digitStrip(const ArtBook& art) {
    Image strip(80, 8, LetterBackground);
    for (int d = 0; d < 10; ++d)
        drawText(strip, art, 8 * d, 0, std::string(1, char('0' + d)), art.colour("white"));
    return strip;
}

Image bannerWords(const ArtBook& art) {
    // Strips 0 and 1 leave their eighth letter (pixels 56..63) empty: the
    // stage number is drawn there.
    Image words(112, 24, LetterBackground);
    drawText(words, art, 0, 0, " STAGE   READY", art.colour("yellow"));
    drawText(words, art, 0, 8, " STAGE   CLEAR", art.colour("yellow"));
    drawText(words, art, 0, 16, "  GAME  OVER", art.colour("red"));
    return words;
}

Image pausedWord(const ArtBook& art) {
    Image word(PausedWidth, PausedHeight, ColourKey);
    drawShadowedText(word, art, 0, 0, "PAUSED", art.colour("white"), art.colour("ink"), 2);
    return word;
}

Image veskIcon(const ArtBook& art) { return art.picture("vesk_icon"); }

Image letterSheet(const ArtBook& art) {
    using data_files::LetterSheet;
    const char* const inks[data_files::LetterInks] = {"white", "yellow", "stone", "red"};
    Image sheet(LetterSheet.across * LetterSheet.cellWidth,
                LetterSheet.down * LetterSheet.cellHeight, ColourKey);
    for (int cell = 0; cell < LetterSheet.cells; ++cell) {
        const char letter = static_cast<char>(' ' + cell % data_files::LetterGlyphs);
        const int x = cell % LetterSheet.across * LetterSheet.cellWidth;
        const int y = cell / LetterSheet.across * LetterSheet.cellHeight;
        drawShadowedText(sheet, art, x, y, std::string(1, letter),
                         art.colour(inks[cell / data_files::LetterGlyphs]), art.colour("ink"));
    }
    return sheet;
}
