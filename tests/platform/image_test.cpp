/*
 * Covers loading PNG files and drawing them: the colour key, clipping, refused files, conversion
 * of other pixel formats, sheets cut into cells and the reuse of handles. The tests write small
 * pictures to disk, load them through the platform and compare single framebuffer pixels with the
 * RGB565 value of the source colour. Most draw over a grey background, so that a skipped pixel can
 * be told from a black one. A handle of -1 stands for a failed load or a cell that doesn't exist.
 */
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/support/fixture_files.h"

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

// Flattens the pixels to red, green, blue bytes in the given order, which the PNG writer then
// takes as rows from top to bottom.
std::vector<uint8_t> rgbBytes(const std::vector<Rgb>& pixels) {
    std::vector<uint8_t> bytes;
    for (const Rgb& pixel : pixels) bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue});
    return bytes;
}

uint16_t rgb565(Rgb pixel) {
    return static_cast<uint16_t>(platform::colourOf(pixel.red, pixel.green, pixel.blue));
}

// Matches the transparent colour in force when a test has not called setTransparentColour.
constexpr Rgb Key = {255, 0, 255};
constexpr Rgb NearKey = {250, 3, 250};  // the key's RGB565 value, not its 8-bit colour
constexpr Rgb Black = {0, 0, 0};
constexpr Rgb Green = {0, 255, 0};

// Computed during static initialisation, before a fixture has run, so colourOf has to work without
// the library being started.
const uint16_t Grey = static_cast<uint16_t>(platform::colourOf(100, 100, 100));

void greyBackground() { platform::drawBox(0, 0, 640, 480, Grey, 1); }

using ImageTest = PlatformTest;

TEST_F(ImageTest, ColourKeyIsMatchedOnTheEightBitPixelsAtLoad) {
    // The rest of the test depends on this: both colours become 0xF81F, so a key compared after
    // conversion would wrongly hide NearKey as well.
    ASSERT_EQ(rgb565(NearKey), rgb565(Key));
    ASSERT_TRUE(
        test_support::writePng("data/keyed.png", 4, 1, rgbBytes({Key, NearKey, Black, Green})));
    const int image = platform::loadImage("data/keyed.png");
    ASSERT_GE(image, 0);

    greyBackground();
    platform::drawImage(10, 10, image, 1);
    EXPECT_EQ(headless::pixel(10, 10), Grey);
    EXPECT_EQ(headless::pixel(11, 10), rgb565(NearKey));
    // Black is an ordinary colour under this key: it has to cover the grey.
    EXPECT_EQ(headless::pixel(12, 10), 0);
    EXPECT_EQ(headless::pixel(13, 10), rgb565(Green));

    // The last argument turns transparency off for this one draw, so the same handle now shows its
    // key pixel. The pixel's colour must therefore survive loading.
    platform::drawImage(10, 20, image, 0);
    EXPECT_EQ(headless::pixel(10, 20), rgb565(Key));
    EXPECT_EQ(headless::pixel(11, 20), rgb565(NearKey));
}

TEST_F(ImageTest, AnotherKeyAppliesToImagesLoadedAfterIt) {
    ASSERT_TRUE(test_support::writePng("data/two.png", 2, 1, rgbBytes({Key, Black})));
    // The key has to be set before the load, since it is matched while the file is read. Now
    // magenta is drawn and black lets the grey through.
    platform::setTransparentColour(0, 0, 0);
    const int blackKeyed = platform::loadImage("data/two.png");
    greyBackground();
    platform::drawImage(0, 0, blackKeyed, 1);
    EXPECT_EQ(headless::pixel(0, 0), rgb565(Key));
    EXPECT_EQ(headless::pixel(1, 0), Grey);
}

// Opaque runs of a keyed image, across rows with runs at both ends, in the
// middle and none at all.
TEST_F(ImageTest, KeyedImageDrawsExactlyItsOpaquePixels) {
    const std::vector<Rgb> pixels = {Green, Key,   Key,   Green,  //
                                     Key,   Green, Green, Key,    //
                                     Key,   Key,   Key,   Key,    //
                                     Green, Green, Green, Green};
    ASSERT_TRUE(test_support::writePng("data/runs.png", 4, 4, rgbBytes(pixels)));
    const int image = platform::loadImage("data/runs.png");
    greyBackground();
    platform::drawImage(100, 50, image, 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Of the two colours used here only the key has red at 255, so this tells them apart.
            const bool keyed = pixels[static_cast<size_t>(y * 4 + x)].red == 255;
            EXPECT_EQ(headless::pixel(100 + x, 50 + y), keyed ? Grey : rgb565(Green))
                << x << ',' << y;
        }
    }
}

struct ClipCase {
    int x, y;
    int transparent;
};

// Shows the position and the mode in the message of a failing case.
std::ostream& operator<<(std::ostream& out, const ClipCase& place) {
    return out << '(' << place.x << ", " << place.y << (place.transparent ? ") keyed" : ") opaque");
}

class DrawImageClipping : public PlatformTest, public ::testing::WithParamInterface<ClipCase> {};

// A 3 x 3 image of distinct colours, its centre keyed, drawn at every kind of
// position against the screen's edges: each screen pixel shows the image
// pixel over it or the background.
TEST_P(DrawImageClipping, ShowsJustThePartOnTheScreen) {
    const ClipCase& place = GetParam();
    std::vector<Rgb> pixels;
    // Red rises by 20 from 8 to 168, more than the 8 that one RGB565 step spans, so the pixels
    // stay distinct after conversion and a shift by one pixel is noticed.
    for (int i = 0; i < 9; ++i)
        pixels.push_back(i == 4 ? Key : Rgb{static_cast<uint8_t>(20 * i + 8), 64, 200});
    ASSERT_TRUE(test_support::writePng("data/nine.png", 3, 3, rgbBytes(pixels)));
    greyBackground();
    platform::drawImage(place.x, place.y, platform::loadImage("data/nine.png"), place.transparent);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Widened before subtracting: with place.x at -2147483647, x - place.x would overflow
            // an int from x = 1 on.
            const int64_t column = int64_t{x} - place.x;
            const int64_t row = int64_t{y} - place.y;
            uint16_t expected = Grey;
            if (column >= 0 && column < 3 && row >= 0 && row < 3) {
                const auto index = static_cast<int>(row * 3 + column);
                // Index 4 is the centre, the one key pixel; it leaves the grey only when the draw
                // is a transparent one.
                if (index != 4 || !place.transparent)
                    expected = rgb565(pixels[static_cast<size_t>(index)]);
            }
            // ASSERT ends the case at the first wrong pixel instead of reporting up to 307200 of
            // them.
            ASSERT_EQ(headless::pixel(x, y), expected) << x << ',' << y;
        }
    }
}

// At -1, -1 a 2 x 2 part remains and the keyed centre lands on screen pixel 0, 0; at 638, 478 it
// lands on the last pixel, 639, 479. At -3, 640 and 480 the image lies just outside an edge. The
// two extreme positions would overflow an int if the image's size were added to, or the position
// negated and extended, without care.
INSTANTIATE_TEST_SUITE_P(Places, DrawImageClipping,
                         ::testing::Values(ClipCase{10, 10, 1}, ClipCase{-1, -1, 1},
                                           ClipCase{-1, -1, 0}, ClipCase{638, 478, 1},
                                           ClipCase{638, 478, 0}, ClipCase{-2, 300, 1},
                                           ClipCase{300, -2, 0}, ClipCase{-3, 0, 1},
                                           ClipCase{640, 0, 1}, ClipCase{0, 480, 0},
                                           ClipCase{-2147483647, 5, 1},
                                           ClipCase{5, 2147483647, 0}));

TEST_F(ImageTest, FailedLoadsGiveHandlesThatDrawNothing) {
    ASSERT_TRUE(test_support::writeText("data/notapng.png", "not a picture"));
    ASSERT_TRUE(test_support::writeBytes("data/empty.png", {}));
    EXPECT_EQ(platform::loadImage("data/missing.png"), -1);
    EXPECT_EQ(platform::loadImage("data/notapng.png"), -1);
    EXPECT_EQ(platform::loadImage("data/empty.png"), -1);
    // A folder can't be read as a picture, and neither can a null path; both give -1 like a
    // missing file.
    EXPECT_EQ(platform::loadImage("data"), -1);
    EXPECT_EQ(platform::loadImage(nullptr), -1);
    // The 7s show that a failed load really writes -1 to the cells, so a caller never keeps old
    // values in them.
    int cells[3] = {7, 7, 7};
    EXPECT_EQ(platform::loadImageCells("data/missing.png", 3, 3, 1, 1, 1, cells), -1);
    EXPECT_EQ(cells[0], -1);
    EXPECT_EQ(cells[2], -1);

    // Nothing has loaded in this test, so 0 and 5 are as unknown as -1 and the huge handle;
    // drawing them must leave the screen black.
    for (const int handle : {-1, 0, 5, 1 << 30}) platform::drawImage(0, 0, handle, 0);
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(headless::framebuffer()[i], 0);
}

TEST_F(ImageTest, TruncatedPngFailsToLoad) {
    std::vector<Rgb> pixels(64 * 64, Green);
    ASSERT_TRUE(test_support::writePng("data/whole.png", 64, 64, rgbBytes(pixels)));
    std::vector<uint8_t> bytes;
    {
        FILE* file = std::fopen("data/whole.png", "rb");
        ASSERT_NE(file, nullptr);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    // The cuts leave the 8-byte signature alone, a header chunk that breaks off, half the file,
    // and a file lacking its 12-byte end chunk and the byte before it. Even the last one is
    // refused, though nearly all the picture's data is there.
    for (const size_t keep : {size_t{8}, size_t{30}, bytes.size() / 2, bytes.size() - 13}) {
        // Each cut gets its own name, so no load can be answered by an earlier one.
        const std::string name = "data/cut" + std::to_string(keep) + ".png";
        ASSERT_TRUE(test_support::writeBytes(
            name, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(keep))));
        EXPECT_EQ(platform::loadImage(name.c_str()), -1) << keep;
    }
}

// The limit is inclusive: 8192 pixels across still load, 8193 don't. One row is enough to test it
// and keeps the files small.
TEST_F(ImageTest, PicturesWiderThanTheLimitDoNotLoad) {
    ASSERT_TRUE(
        test_support::writePng("data/wide.png", 8193, 1, std::vector<uint8_t>(8193 * 3, 40)));
    ASSERT_TRUE(
        test_support::writePng("data/limit.png", 8192, 1, std::vector<uint8_t>(8192 * 3, 40)));
    EXPECT_EQ(platform::loadImage("data/wide.png"), -1);
    EXPECT_GE(platform::loadImage("data/limit.png"), 0);
}

// The simplified libpng writer makes the other kinds of PNG the game may meet.
bool writePngOfFormat(const char* path, int width, int height, png_uint_32 format,
                      const void* pixels, const void* colourMap, int colours) {
    // libpng wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colours);
    // A row stride of 0 means tightly packed rows. The 0 after the path turns off conversion to 8
    // bits, so linear samples are written as 16-bit ones. The colour map is null for formats
    // without a palette.
    return png_image_write_to_file(&image, path, 0, pixels, 0, colourMap) != 0;
}

TEST_F(ImageTest, PaletteGreySixteenBitAndAlphaImagesAreExpandedToRgb) {
    const uint8_t palette[] = {255, 0, 255, 0, 255, 0};
    const uint8_t indices[] = {0, 1};
    ASSERT_TRUE(
        writePngOfFormat("palette.png", 2, 1, PNG_FORMAT_RGB_COLORMAP, indices, palette, 2));
    const uint8_t grey[] = {0, 255, 128};
    ASSERT_TRUE(writePngOfFormat("grey.png", 3, 1, PNG_FORMAT_GRAY, grey, nullptr, 0));
    // Linear samples are brightness values, not sRGB ones, but 0 and 65535 are the ends of both
    // scales and come out as exactly 0 and 255, so the key still matches.
    const uint16_t wide[] = {65535, 0, 65535, 0, 65535, 0};
    ASSERT_TRUE(writePngOfFormat("wide.png", 2, 1, PNG_FORMAT_LINEAR_RGB, wide, nullptr, 0));
    // The second pixel is blue with alpha 0, and it is still expected on the screen.
    const uint8_t withAlpha[] = {255, 0, 255, 255, 0, 0, 255, 0};
    ASSERT_TRUE(writePngOfFormat("alpha.png", 2, 1, PNG_FORMAT_RGBA, withAlpha, nullptr, 0));

    // Each image gets its own screen row, so one background serves all four.
    greyBackground();
    platform::drawImage(0, 0, platform::loadImage("palette.png"), 1);
    platform::drawImage(0, 1, platform::loadImage("grey.png"), 1);
    platform::drawImage(0, 2, platform::loadImage("wide.png"), 1);
    platform::drawImage(0, 3, platform::loadImage("alpha.png"), 1);

    EXPECT_EQ(headless::pixel(0, 0), Grey);
    EXPECT_EQ(headless::pixel(1, 0), rgb565(Green));
    EXPECT_EQ(headless::pixel(0, 1), 0);
    EXPECT_EQ(headless::pixel(1, 1), 0xFFFF);
    EXPECT_EQ(headless::pixel(2, 1), platform::colourOf(128, 128, 128));
    EXPECT_EQ(headless::pixel(0, 2), Grey);
    EXPECT_EQ(headless::pixel(1, 2), rgb565(Green));
    EXPECT_EQ(headless::pixel(0, 3), Grey);  // alpha is dropped: only the key is transparent
    EXPECT_EQ(headless::pixel(1, 3), 0x001F);
}

// A 3 x 2 sheet of 2 x 1 cells, each cell in its own colour.
class CellsTest : public PlatformTest {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so that has to be called first.
        PlatformTest::SetUp();
        std::vector<Rgb> pixels;
        for (int row = 0; row < 2; ++row) {
            // x / 2 gives the column of a 2-pixel cell: in row 1, x = 5 belongs to cell 3 + 2 = 5.
            for (int x = 0; x < 6; ++x) pixels.push_back(cellColour(row * 3 + x / 2));
        }
        ASSERT_TRUE(test_support::writePng("data/sheet.png", 6, 2, rgbBytes(pixels)));
    }
    // Red goes from 8 for cell 0 to 208 for cell 5. It starts at 8 because a smaller value would
    // become black in RGB565 and look like the cleared screen.
    static Rgb cellColour(int cell) { return {static_cast<uint8_t>(40 * cell + 8), 0, 0}; }

    // Draws the cell alone on a black screen. Besides its two pixels it checks the neighbours to
    // the right and below, which must stay black, so a cell cut too wide or too tall fails.
    void expectCell(int handle, int cell) {
        platform::clearScreen();
        platform::drawImage(0, 0, handle, 0);
        EXPECT_EQ(headless::pixel(0, 0), rgb565(cellColour(cell))) << "cell " << cell;
        EXPECT_EQ(headless::pixel(1, 0), rgb565(cellColour(cell))) << "cell " << cell;
        EXPECT_EQ(headless::pixel(2, 0), 0) << "cell " << cell;
        EXPECT_EQ(headless::pixel(0, 1), 0) << "cell " << cell;
    }
};

TEST_F(CellsTest, CellsAreCutRowByRowLeftToRight) {
    int cells[6];
    // The numbers are the count of handles wanted, the columns and rows of the grid, then the
    // width and height of a cell.
    ASSERT_EQ(platform::loadImageCells("data/sheet.png", 6, 3, 2, 2, 1, cells), 0);
    for (int cell = 0; cell < 6; ++cell) expectCell(cells[cell], cell);
}

TEST_F(CellsTest, CellsBeyondTheSheetOrTheGridAreMinusOne) {
    int tooWide[4];
    // Four columns of 2 pixels need 8, but the sheet has 6: the fourth cell is -1 while the call
    // still succeeds and the others are usable.
    ASSERT_EQ(platform::loadImageCells("data/sheet.png", 4, 4, 1, 2, 1, tooWide), 0);
    for (int cell = 0; cell < 3; ++cell) expectCell(tooWide[cell], cell);
    EXPECT_EQ(tooWide[3], -1);

    int tooTall[6];
    // Two columns and three rows over a sheet of two rows: cells 0 to 3 exist, and 4 and 5, which
    // make up the third row, do not.
    ASSERT_EQ(platform::loadImageCells("data/sheet.png", 6, 2, 3, 3, 1, tooTall), 0);
    EXPECT_NE(tooTall[3], -1);
    EXPECT_EQ(tooTall[4], -1);
    EXPECT_EQ(tooTall[5], -1);

    int pastGrid[5];
    // A 2 x 2 grid has four cells, so the fifth handle is -1 even though the sheet has pixels to
    // spare.
    ASSERT_EQ(platform::loadImageCells("data/sheet.png", 5, 2, 2, 2, 1, pastGrid), 0);
    EXPECT_NE(pastGrid[3], -1);
    EXPECT_EQ(pastGrid[4], -1);

    int badCut[2] = {7, 7};
    // A grid without columns is a wrong request, not a short sheet: the call itself fails and sets
    // both handles to -1.
    EXPECT_EQ(platform::loadImageCells("data/sheet.png", 2, 0, 1, 2, 1, badCut), -1);
    EXPECT_EQ(badCut[0], -1);
    EXPECT_EQ(badCut[1], -1);
}

TEST_F(CellsTest, LoadingTheSameFileAgainGivesTheSameHandles) {
    int first[6];
    int again[6];
    ASSERT_EQ(platform::loadImageCells("data/sheet.png", 6, 3, 2, 2, 1, first), 0);
    // Repeated loads must not use up new handles, or a game that reloads its pictures would keep
    // growing.
    for (int time = 0; time < 50; ++time) {
        ASSERT_EQ(platform::loadImageCells("data/sheet.png", 6, 3, 2, 2, 1, again), 0);
        for (int cell = 0; cell < 6; ++cell) ASSERT_EQ(again[cell], first[cell]);
    }
    const int whole = platform::loadImage("data/sheet.png");
    EXPECT_EQ(platform::loadImage("data/sheet.png"), whole);
    // Another spelling of the path reaches the same file and gives the same handle.
    EXPECT_EQ(platform::loadImage("./data/../data/sheet.png"), whole);
    // The uncut picture and its cells come from one file but are separate images.
    for (const int cell : first) EXPECT_NE(cell, whole);
}

TEST_F(ImageTest, ChangedContentAndOtherFilesAreLoadedAnew) {
    ASSERT_TRUE(test_support::writePng("data/a.png", 1, 1, rgbBytes({Green})));
    const int first = platform::loadImage("data/a.png");
    // Same name and size, other content: the reload must notice the difference in the data.
    ASSERT_TRUE(test_support::writePng("data/a.png", 1, 1, rgbBytes({Black})));
    const int changed = platform::loadImage("data/a.png");
    EXPECT_NE(changed, first);
    platform::drawImage(0, 0, changed, 0);
    // The old handle still draws its green pixel, so a reload leaves images already handed out
    // untouched.
    platform::drawImage(1, 0, first, 0);
    EXPECT_EQ(headless::pixel(0, 0), 0);
    EXPECT_EQ(headless::pixel(1, 0), rgb565(Green));

    ASSERT_TRUE(test_support::writePng("data/copy.png", 1, 1, rgbBytes({Black})));
    const int copy = platform::loadImage("data/copy.png");
    // Equal content under another name is a separate image with a handle of its own.
    EXPECT_NE(copy, changed);
    EXPECT_NE(copy, first);
    EXPECT_EQ(platform::loadImage("data/copy.png"), copy);
}

TEST_F(CellsTest, EndLibraryReleasesEveryImage) {
    const int whole = platform::loadImage("data/sheet.png");
    platform::endLibrary();
    // The sheet's first pixel is a dark red, not black, so a 0 here means that the released handle
    // drew nothing.
    platform::drawImage(0, 0, whole, 0);
    EXPECT_EQ(headless::pixel(0, 0), 0);
}

}  // namespace
