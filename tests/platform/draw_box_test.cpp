/*
 * Checks box drawing, the colour conversion and the clearing of the screen against the 640 x 480
 * headless framebuffer. A box case draws one white box, then scans the screen for white pixels and
 * compares their number and bounding rectangle with the table. A colour case compares the
 * converted value with a literal and also paints it, so the conversion and the stored pixel must
 * agree.
 */
#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "tests/platform/platform_test.h"

namespace {

struct BoxCase {
    const char* name;
    int x1, y1, x2, y2, filled;
    // What the screen shows afterwards: how many pixels were painted and the
    // rectangle around them (unused when none are).
    int painted;
    // Inclusive bounds, unlike x2 and y2: a box drawn from x 10 to 30 has maxX 29.
    int minX, minY, maxX, maxY;
};

// GoogleTest prints a failing parameter through this operator, so the message carries the case's
// name.
std::ostream& operator<<(std::ostream& out, const BoxCase& box) { return out << box.name; }

struct Painted {
    int count = 0;
    // The limits start inverted, so the first matching pixel replaces all four of them.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

Painted paintedPixels(uint16_t colour) {
    Painted painted;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (headless::pixel(x, y) != colour) continue;
            ++painted.count;
            painted.minX = std::min(painted.minX, x);
            painted.minY = std::min(painted.minY, y);
            painted.maxX = std::max(painted.maxX, x);
            painted.maxY = std::max(painted.maxY, y);
        }
    }
    return painted;
}

class DrawBoxRanges : public PlatformTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DrawBoxRanges, PaintsTheHalfOpenRangeClippedToTheScreen) {
    const BoxCase& box = GetParam();
    const int white = platform::colourOf(255, 255, 255);
    platform::drawBox(box.x1, box.y1, box.x2, box.y2, white, box.filled);
    const Painted painted = paintedPixels(static_cast<uint16_t>(white));
    EXPECT_EQ(painted.count, box.painted);
    // With nothing painted the limits are still INT_MAX and INT_MIN, which the zeros in the table
    // would not match.
    if (box.painted == 0) return;
    EXPECT_EQ(painted.minX, box.minX);
    EXPECT_EQ(painted.minY, box.minY);
    EXPECT_EQ(painted.maxX, box.maxX);
    EXPECT_EQ(painted.maxY, box.maxY);
}

// Outline counts leave out shared corners: "Outline" is 5 x 4, so two rows of 5 and two columns of
// 2 more pixels make 14. "OutlineClipped" keeps just its right column and bottom row, x = 4 and y
// = 4, which is 5 + 5 - 1 = 9. "OutlineAroundScreen" has all its edges off the screen and paints
// nothing, though the filled box with the same corners covers it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DrawBoxRanges,
    ::testing::Values(
        BoxCase{"Filled", 10, 20, 30, 40, 1, 400, 10, 20, 29, 39},
        BoxCase{"CornersSwapped", 30, 40, 10, 20, 1, 400, 10, 20, 29, 39},
        BoxCase{"OnePixel", 5, 5, 6, 6, 1, 1, 5, 5, 5, 5},
        BoxCase{"EqualX", 10, 20, 10, 40, 1, 0, 0, 0, 0, 0},
        BoxCase{"EqualY", 10, 20, 30, 20, 1, 0, 0, 0, 0, 0},
        BoxCase{"ClippedTopLeft", -5, -5, 3, 2, 1, 6, 0, 0, 2, 1},
        BoxCase{"ClippedBottomRight", 630, 470, 700, 500, 1, 100, 630, 470, 639, 479},
        BoxCase{"LeftOfScreen", -10, 0, 0, 10, 1, 0, 0, 0, 0, 0},
        BoxCase{"RightOfScreen", 640, 0, 700, 10, 1, 0, 0, 0, 0, 0},
        BoxCase{"WholeIntRange", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 640 * 480, 0, 0, 639, 479},
        BoxCase{"Outline", 10, 10, 15, 14, 0, 14, 10, 10, 14, 13},
        BoxCase{"OutlineOneColumn", 10, 10, 11, 20, 0, 10, 10, 10, 10, 19},
        BoxCase{"OutlineOneRow", 10, 10, 20, 11, 0, 10, 10, 10, 19, 10},
        BoxCase{"OutlineTwoByTwo", 10, 10, 12, 12, 0, 4, 10, 10, 11, 11},
        BoxCase{"OutlineEqualX", 10, 10, 10, 20, 0, 0, 0, 0, 0, 0},
        BoxCase{"OutlineClipped", -5, -5, 5, 5, 0, 9, 0, 0, 4, 4},
        BoxCase{"OutlineAroundScreen", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0, 0, 0},
        BoxCase{"OutlineOfScreen", 0, 0, 640, 480, 0, 2 * 640 + 2 * 478, 0, 0, 639, 479}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

struct ColourCase {
    int red, green, blue;
    uint16_t rgb565;
};

class ColourOf : public PlatformTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourOf, GivesTheRgb565ValueThatABoxPaints) {
    const ColourCase& colour = GetParam();
    const int value = platform::colourOf(colour.red, colour.green, colour.blue);
    EXPECT_EQ(value, colour.rgb565);
    platform::drawBox(0, 0, 1, 1, value, 1);
    EXPECT_EQ(headless::pixel(0, 0), colour.rgb565);
}

// Low bits are cut off, not rounded: 8, 4, 8 is the smallest step in each channel and gives
// 0x0821, while 7, 3, 7 gives 0. Out-of-range channels are clamped first, so 300, -5, 256 counts
// as 255, 0, 255.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourOf,
    ::testing::Values(ColourCase{255, 255, 255, 0xFFFF}, ColourCase{255, 0, 0, 0xF800},
                      ColourCase{0, 255, 0, 0x07E0}, ColourCase{0, 0, 255, 0x001F},
                      ColourCase{8, 4, 8, 0x0821}, ColourCase{7, 3, 7, 0x0000},
                      ColourCase{255, 255, 0, 0xFFE0}, ColourCase{300, -5, 256, 0xF81F}));

TEST_F(PlatformTest, ClearScreenPaintsEveryPixelBlack) {
    // This colour is not zero in RGB565, so a pixel that clearScreen missed would show.
    platform::drawBox(0, 0, 640, 480, platform::colourOf(10, 200, 30), 1);
    platform::clearScreen();
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(headless::framebuffer()[i], 0) << i;
}

}  // namespace
