/*
 * Draws text from the art book's glyph maps. drawCentredText finds the left edge with textWidth,
 * drawShadowedText draws the text twice, and drawText places the glyphs. Each character except a
 * space needs a map named "glyph_" plus that character, or picture ends the program.
 */
#include "tools/datagen/lettering.h"

void drawText(Image& image, const ArtBook& art, int x, int y, const std::string& text, Rgb colour,
              int scale) {
    for (char letter : text) {
        if (letter != ' ') {
            const Image glyph = art.picture(std::string("glyph_") + letter);
            // The glyph gives only the shape: its pixels other than the key all take the colour
            // passed in.
            for (int j = 0; j < glyph.height * scale; ++j)
                for (int i = 0; i < glyph.width * scale; ++i)
                    if (!(glyph.at(i / scale, j / scale) == ColourKey))
                        image.set(x + i, y + j, colour);
        }
        // The step is 8 pixels whatever the glyph's width, and textWidth counts on that.
        x += 8 * scale;
    }
}

void drawShadowedText(Image& image, const ArtBook& art, int x, int y, const std::string& text,
                      Rgb colour, Rgb shadow, int scale) {
    // The shadow goes first so that the letters cover it.
    drawText(image, art, x + scale, y + scale, text, shadow, scale);
    drawText(image, art, x, y, text, colour, scale);
}

// Two letters at scale 2 are 2 * 8 * 2 - 2 = 30 wide, so centred on 100 they start at 85.
int textWidth(const std::string& text, int scale) {
    // The last letter's empty column is not part of the text's look.
    return static_cast<int>(text.size()) * 8 * scale - scale;
}

void drawCentredText(Image& image, const ArtBook& art, int centreX, int y, const std::string& text,
                     Rgb colour, Rgb shadow, int scale) {
    drawShadowedText(image, art, centreX - textWidth(text, scale) / 2, y, text, colour, shadow,
                     scale);
}
