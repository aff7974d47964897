// The game's run-time lettering drawn on the headless framebuffer from the
// generated letter sheet: each character lands as its glyph of the chosen
// ink, over what was there before wherever the glyph is clear.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/lettering.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/data/decoded.h"

namespace {

uint16_t rgb565(uint32_t rgb) {
    return uint16_t(((rgb >> 19) & 0x1f) << 11 | ((rgb >> 10) & 0x3f) << 5 | ((rgb >> 3) & 0x1f));
}

class DrawnLettering : public testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(VESK_DATA_DIR).parent_path());
        headless::reset();
        ASSERT_EQ(platform::startLibrary(), 0);
        platform::setTransparentColour(255, 0, 255);
        platform::drawToBackBuffer();
        ASSERT_TRUE(decodePng(dataFile("letters.png"), sheet));
        lettering.load();
        platform::clearScreen();
    }
    void TearDown() override {
        platform::endLibrary();
        std::filesystem::current_path(previous);
    }
    // Pixels at (x, y) that differ from glyph `c` of `ink` in the sheet, a
    // clear pixel of the glyph showing the cleared (black) screen.
    int differFromGlyph(int x, int y, char c, Ink ink) const {
        const int cell = static_cast<int>(ink) * 64 + (c - ' ');
        const int left = cell % 16 * 8, top = cell / 16 * 8;
        int differing = 0;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                const uint32_t p = sheet.at(left + i, top + j);
                const uint16_t expected = p == ColourKey ? 0 : rgb565(p);
                differing += headless::pixel(x + i, y + j) != expected;
            }
        return differing;
    }
    std::filesystem::path previous;
    Picture sheet;
    Lettering lettering{};
};

TEST_F(DrawnLettering, EachCharacterIsItsGlyphInItsInk) {
    lettering.draw(16, 24, "Az 9~", Ink::Yellow);
    EXPECT_EQ(differFromGlyph(16, 24, 'A', Ink::Yellow), 0);
    EXPECT_EQ(differFromGlyph(24, 24, 'Z', Ink::Yellow), 0) << "a small letter is its capital";
    EXPECT_EQ(differFromGlyph(32, 24, ' ', Ink::Yellow), 0) << "a space leaves the screen";
    EXPECT_EQ(differFromGlyph(40, 24, '9', Ink::Yellow), 0);
    EXPECT_EQ(differFromGlyph(48, 24, '?', Ink::Yellow), 0) << "no glyph: a question mark";
    EXPECT_GT(differFromGlyph(16, 24, 'A', Ink::White), 0) << "the inks differ";
}

TEST_F(DrawnLettering, CentredTextStraddlesItsColumnAndClipsAtTheEdge) {
    lettering.drawCentred(320, 100, "RED", Ink::Red);
    EXPECT_EQ(letteringWidth("RED"), 24);
    EXPECT_EQ(differFromGlyph(308, 100, 'R', Ink::Red), 0);
    EXPECT_EQ(differFromGlyph(324, 100, 'D', Ink::Red), 0);

    // Half off the screen on both sides: only what lies on it is drawn.
    lettering.draw(-4, 476, "WW", Ink::Grey);
    lettering.draw(636, -4, "WW", Ink::Grey);
    int lit = 0;
    for (int y = 470; y < 480; ++y)
        for (int x = 0; x < 16; ++x) lit += headless::pixel(x, y) != 0;
    EXPECT_GT(lit, 0);
}

}  // namespace
