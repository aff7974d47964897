// Every picture the game loads: there, the right size, cut cleanly into its
// cells, and drawn the way the game draws it (sprites over the colour key,
// pictures opaque).
#include <gtest/gtest.h>

#include "tests/data/decoded.h"

namespace {

// One row of the catalogue below. The tests walk a file in steps of its cell, so width and height
// must be whole multiples of cellWidth and cellHeight.
struct PictureEntry {
    const char* name;
    int width, height;  // the whole file
    int cellWidth, cellHeight;
    bool sprite;  // drawn with the colour key
};

void PrintTo(const PictureEntry& entry, std::ostream* out) { *out << entry.name; }

// A new row joins both PictureFile tests and the sixteen-bit colour test without further code. In
// word.png, 112 x 24 with cells of 112 x 8 makes three strips, one above the other.
constexpr PictureEntry Catalogue[] = {
    {"player.png", 256, 32, 32, 32, true},     {"vesk.png", 256, 32, 32, 32, true},
    {"mirel.png", 256, 32, 32, 32, true},      {"veskmirel.png", 256, 32, 32, 32, true},
    {"gattai.png", 256, 32, 32, 32, true},     {"block.png", 384, 32, 32, 32, true},
    {"flash.png", 32, 32, 32, 32, true},       {"kizetsu.png", 64, 32, 32, 32, true},
    {"hukkatsu.png", 96, 32, 32, 32, true},    {"side.png", 160, 480, 160, 480, false},
    {"veskicon.png", 16, 16, 16, 16, false},   {"number.png", 80, 8, 8, 8, false},
    {"word.png", 112, 24, 112, 8, false},      {"title.png", 640, 480, 640, 480, false},
    {"ending.png", 640, 480, 640, 480, false}, {"paused.png", 98, 18, 98, 18, true},
};

// Counts the pixels of one rectangle that are the colour key when key is true, and those that are
// not when it is false. The two counts of a cell therefore add up to w * h, 1024 for a 32 x 32
// tile.
int countInCell(const Picture& p, int cellX, int cellY, int w, int h, bool key) {
    int count = 0;
    for (int y = cellY; y < cellY + h; ++y)
        for (int x = cellX; x < cellX + w; ++x) count += (p.at(x, y) == ColourKey) == key;
    return count;
}

class PictureFile : public testing::TestWithParam<PictureEntry> {};

TEST_P(PictureFile, HasItsSizeAndCells) {
    const PictureEntry& entry = GetParam();
    Picture p;
    ASSERT_TRUE(decodePng(dataFile(entry.name), p)) << entry.name;
    EXPECT_EQ(p.width, entry.width);
    EXPECT_EQ(p.height, entry.height);
    EXPECT_EQ(p.width % entry.cellWidth, 0);
    EXPECT_EQ(p.height % entry.cellHeight, 0);
}

TEST_P(PictureFile, SpritesStandOnTheKeyAndPicturesAreOpaque) {
    // Every cell shows something. A figure's cell stands on the colour key;
    // a wall may fill its whole tile, but the sheet lets the floor show
    // somewhere. Pictures never show the key.
    const PictureEntry& entry = GetParam();
    Picture p;
    ASSERT_TRUE(decodePng(dataFile(entry.name), p));
    const bool walls = entry.name == std::string("block.png");
    const int first = walls ? 1 : 0;  // block cell 0 is never shown
    int keyedInSheet = 0;
    // Relies on the size being a whole multiple of the cell; with a partial last cell, countInCell
    // would ask for pixels beyond the edge.
    for (int cy = 0; cy < p.height; cy += entry.cellHeight)
        for (int cx = first * entry.cellWidth; cx < p.width; cx += entry.cellWidth) {
            const int shown = countInCell(p, cx, cy, entry.cellWidth, entry.cellHeight, false);
            const int keyed = countInCell(p, cx, cy, entry.cellWidth, entry.cellHeight, true);
            // Summed over the sheet because walls are exempt from the check per cell: for them one
            // keyed pixel in any visited cell is enough.
            keyedInSheet += keyed;
            EXPECT_GT(shown, 0) << entry.name << " cell at " << cx << "," << cy;
            if (entry.sprite && !walls) {
                EXPECT_GT(keyed, 0) << entry.name << " cell at " << cx << "," << cy;
            }
        }
    if (entry.sprite) {
        EXPECT_GT(keyedInSheet, 0) << entry.name;
    } else {
        EXPECT_EQ(keyedInSheet, 0) << entry.name << " shows the colour key";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureFile, testing::ValuesIn(Catalogue),
                         [](const testing::TestParamInfo<PictureEntry>& info) {
                             // GoogleTest takes only letters, digits and underscores in this name,
                             // so "player.png" becomes "player". Two files with the same stem
                             // would clash.
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

// Each direction owns 64 columns, two cells side by side: direction 3 compares the cells at x =
// 192 and x = 224. At least 8 of their 1024 pixels must differ.
TEST(Pictures, WalkingFiguresShowTwoDifferentStepsInEveryDirection) {
    for (const char* name :
         {"player.png", "vesk.png", "mirel.png", "veskmirel.png", "gattai.png"}) {
        Picture p;
        ASSERT_TRUE(decodePng(dataFile(name), p));
        for (int direction = 0; direction < 4; ++direction) {
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    differing += p.at(64 * direction + x, y) != p.at(64 * direction + 32 + x, y);
            EXPECT_GE(differing, 8) << name << " direction " << direction;
        }
    }
}

// Cells 4 and 5 are held against 6 and 7 with x reversed: for step 0, column 128 must equal column
// 223, which is 192 + 31. The first unequal pixel ends the test, so a wrong cell does not print
// hundreds of failures.
TEST(Pictures, LeftFacingCellsMirrorTheRightFacingOnes) {
    for (const char* name : {"player.png", "vesk.png", "mirel.png", "veskmirel.png"}) {
        Picture p;
        ASSERT_TRUE(decodePng(dataFile(name), p));
        for (int step = 0; step < 2; ++step)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    ASSERT_EQ(p.at(32 * (4 + step) + x, y), p.at(32 * (6 + step) + 31 - x, y))
                        << name << " step " << step << " at " << x << "," << y;
    }
}

TEST(Pictures, WallsLetTheFloorShowThroughTheKeyNotInTheirOwnColour) {
    Picture p;
    ASSERT_TRUE(decodePng(dataFile("block.png"), p));
    constexpr uint32_t floor = 0x000064;
    // Starts at x = 32 to pass over cell 0, which is not shown. An opening has to be made of key
    // pixels; one painted in the floor's colour fails.
    for (int x = 32; x < p.width; ++x)
        for (int y = 0; y < 32; ++y) ASSERT_NE(p.at(x, y), floor) << "at " << x << "," << y;
}

TEST(Pictures, DigitsAreTenDifferentOpaqueCellsOnOneBackground) {
    Picture p;
    ASSERT_TRUE(decodePng(dataFile("number.png"), p));
    // The bottom right pixel of digit 0 stands for the background. Every digit must have that
    // colour in the same corner, and the banner test below takes its background from the same
    // pixel.
    const uint32_t background = p.at(7, 7);
    for (int a = 0; a < 10; ++a) {
        EXPECT_EQ(p.at(8 * a + 7, 7), background) << "digit " << a << " has no gap";
        for (int b = a + 1; b < 10; ++b) {
            int differing = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) differing += p.at(8 * a + x, y) != p.at(8 * b + x, y);
            EXPECT_GT(differing, 0) << "digits " << a << " and " << b << " look the same";
        }
    }
}

// The screen tests expect a banner from x = 184, so strip columns 56 to 63 land at 240 to 247,
// just where they expect the stage digit. Those columns must have the digits' background, or
// letters would be lost under the number.
TEST(Pictures, BannerStripsLeaveTheStageDigitPlaceBlank) {
    Picture words, digits;
    ASSERT_TRUE(decodePng(dataFile("word.png"), words));
    ASSERT_TRUE(decodePng(dataFile("number.png"), digits));
    const uint32_t background = digits.at(7, 7);
    for (int strip = 0; strip < 3; ++strip) {
        int lettered = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 112; ++x) lettered += words.at(x, 8 * strip + y) != background;
        EXPECT_GT(lettered, 100) << "strip " << strip << " reads nothing";
    }
    // Strip 2 is left out: its banner carries no number, so its letters may use these columns.
    for (int strip = 0; strip < 2; ++strip)
        for (int y = 0; y < 8; ++y)
            for (int x = 56; x < 64; ++x)
                EXPECT_EQ(words.at(x, 8 * strip + y), background)
                    << "strip " << strip << " at " << x << "," << y;
}

TEST(Pictures, EndingPictureKeepsClearOfThePanel) {
    Picture p;
    ASSERT_TRUE(decodePng(dataFile("ending.png"), p));
    // The reference is this area's own first pixel, so any colour will do as long as all 160
    // columns share it.
    for (int y = 0; y < 480; ++y)
        for (int x = 480; x < 640; ++x) ASSERT_EQ(p.at(x, y), p.at(480, 0)) << x << "," << y;
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x) drawn += p.at(x, y) != p.at(480, 0);
    EXPECT_GT(drawn, 480 * 480 / 2);
}

TEST(Pictures, EveryColourSurvivesSixteenBitColour) {
    // Red and blue keep 5 bits, green 6: colours already on that grid show
    // exactly as drawn, with no banding.
    for (const PictureEntry& entry : Catalogue) {
        Picture p;
        ASSERT_TRUE(decodePng(dataFile(entry.name), p));
        for (uint32_t c : p.pixels) {
            const uint32_t r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
            // Both are let through unchecked. The second has blue 100, which leaves 4 when divided
            // by 8 and would fail below.
            if (c == ColourKey || c == 0x000064) continue;
            ASSERT_TRUE(r % 8 == 0 && g % 4 == 0 && b % 8 == 0)
                << entry.name << " uses " << std::hex << c;
        }
    }
}

}  // namespace

// The sheet is 16 cells wide and each ink takes 64 cells, four rows of it. Glyph 5 in ink 2 is
// cell 133: column 5, row 8, with its corner at (40, 64). Its shape is compared with glyph 5 of
// the first ink, at (40, 0).
TEST(Pictures, LettersHoldEveryGlyphOnceInEachOfFourInks) {
    Picture p;
    ASSERT_TRUE(decodePng(dataFile("letters.png"), p));
    ASSERT_EQ(p.width, 128);
    ASSERT_EQ(p.height, 128);
    const uint32_t inks[4] = {0xf8f8f8, 0xf8e840, 0x788098, 0xe83030};  // white, yellow, grey, red
    for (int glyph = 0; glyph < 64; ++glyph) {
        for (int ink = 0; ink < 4; ++ink) {
            const int cell = ink * 64 + glyph;
            const int left = cell % 16 * 8, top = cell / 16 * 8;
            int inked = 0, shadow = 0, other = 0, sameShape = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const uint32_t c = p.at(left + x, top + y);
                    inked += c == inks[ink];
                    shadow += c == 0;
                    other += c != inks[ink] && c != 0 && c != ColourKey;
                    // The first ink's glyph has the same shape.
                    const int first = glyph % 16 * 8 + x, firstTop = glyph / 16 * 8 + y;
                    // Compares only keyed with not keyed, so ink and shadow count alike, and all
                    // 64 pixels must agree. Ink 0 is compared with itself.
                    sameShape += (c == ColourKey) == (p.at(first, firstTop) == ColourKey);
                }
            EXPECT_EQ(other, 0) << "glyph " << glyph << " ink " << ink;
            EXPECT_EQ(sameShape, 64) << "glyph " << glyph << " ink " << ink;
            if (glyph == 0) {
                // With other at 0 as well, this leaves nothing but key pixels in the cell.
                EXPECT_EQ(inked + shadow, 0) << "the space is clear";
            } else {
                EXPECT_GT(inked, 0) << "glyph " << glyph << " ink " << ink;
                EXPECT_GT(shadow, 0) << "glyph " << glyph << " ink " << ink;
            }
        }
    }
}
