// The side panel picture against the places where the game draws on it:
// the numbers' digits, the lives band with its black box, and the vesk icons.
// The panel stands at x 480, so panel x = screen x - 480.
#include <gtest/gtest.h>

#include "tests/data/decoded.h"

namespace {

class SidePanelPicture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(decodePng(dataFile("side.png"), side));
        ASSERT_TRUE(decodePng(dataFile("number.png"), digits));
        ASSERT_TRUE(decodePng(dataFile("veskicon.png"), icon));
        digitBackground = digits.at(7, 7);
    }
    bool uniform(int x0, int y0, int x1, int y1, uint32_t colour) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (side.at(x, y) != colour) return false;
        return true;
    }
    int drawnPixels(int x0, int y0, int x1, int y1, uint32_t background) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += side.at(x, y) != background;
        return count;
    }
    Picture side, digits, icon;
    uint32_t digitBackground = 0;
};

TEST_F(SidePanelPicture, NumbersStandOnTheDigitsOwnBackgroundWithALabelAbove) {
    // Last digit at screen x 600; room for eleven digits to its left.
    for (int y : {48, 96, 144, 192}) {
        EXPECT_TRUE(uniform(120 - 8 * 10, y, 128, y + 8, digitBackground)) << "row " << y;
        EXPECT_GT(drawnPixels(8, y - 16, 152, y - 7, side.at(12, y - 20)), 20)
            << "no label above row " << y;
    }
}

TEST_F(SidePanelPicture, FourLifeMarksAndBlackRoomForTheBoxThatHidesThem) {
    constexpr uint32_t black = 0x000000;
    // The box covers x 568 .. 608 - 8 * lives: at 4 lives up to 576, at -1
    // lives up to 616. Left of the marks and right of them the picture is
    // black already, so the box never cuts into anything there.
    EXPECT_TRUE(uniform(568 - 480, 240, 576 - 480, 248, black));
    EXPECT_TRUE(uniform(608 - 480, 240, 616 - 480, 248, black));
    for (int mark = 0; mark < 4; ++mark) {
        const int x = 576 - 480 + 8 * mark;
        EXPECT_GT(drawnPixels(x, 240, x + 8, 248, black), 10) << "life mark " << mark;
    }
}

TEST_F(SidePanelPicture, IconRowsMatchTheIconsBackgroundAndAreLabelled) {
    const uint32_t iconBackground = icon.at(0, 0);
    EXPECT_LE(icon.width, 16);
    EXPECT_LE(icon.height, 16);
    // Five icons a row from x 520, and room for a few more on the last row.
    for (int y : {328, 352, 376})
        EXPECT_TRUE(uniform(520 - 480, y, 520 - 480 + 16 * 6, y + 16, iconBackground))
            << "row " << y;
    EXPECT_GT(drawnPixels(8, 300, 152, 320, side.at(12, 320)), 20) << "no label over the icons";
}

TEST_F(SidePanelPicture, IconIsAnOpaqueVesk) {
    int figure = 0;
    for (uint32_t c : icon.pixels) {
        EXPECT_NE(c, ColourKey);
        figure += c != icon.at(0, 0);
    }
    EXPECT_GT(figure, icon.width * icon.height / 3);
}

}  // namespace
