// The side panel's pixels: right-aligned numbers ending at x 600, the lives
// strip and the rows of vesk icons.
#include <gtest/gtest.h>

#include <vector>

#include "game/panel/side_panel.h"
#include "tests/game/game_data.h"
#include "tests/game/headless_game_test.h"

namespace game_test {
namespace {

// Draws the side panel once per case with the counters set by hand, then reads single pixels back
// from the headless screen. Each case lists spots, a cell's corner and what it should show, and
// the test turns that into the 16-bit colour expected there. Spots just outside a number, strip or
// row of icons expect the side's colour, which pins down where each one ends.
enum class Shows { Side, Black, Icon, Digit };

struct Spot {
    // The cell's top left corner in screen pixels; the test samples 4 pixels right and down of it.
    int x;
    int y;
    Shows shows;
    int digit;  // for Shows::Digit
};

struct PanelCase {
    const char* name;
    // Digits are 8 wide and the last one starts at x 600, so five of them start at 600 - 4 * 8 =
    // 568 and the cell at 560 stays bare.
    int score;
    int highScore;
    int stage;
    // A time of -1 is expected to show as a single 0.
    int time;
    // The black strip is expected to reach x 608 - 8 * lives: 576 for 4 lives, 592 for 2, 608 for
    // none and 616 for -1.
    int lives;
    // Icons stand 16 apart from x 520, five to a row, with rows at y 328, 352 and 376. Three end
    // at x 552 in the first row and 15 fill all three rows to x 584; a sixteenth goes on in the
    // last row at x 600.
    int toAppear;
    std::vector<Spot> spots;
};

// gtest finds this by the parameter's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

Spot digitAt(int x, int y, int digit) { return {x, y, Shows::Digit, digit}; }

// Takes WithParamInterface, not TestWithParam, because HeadlessGameTest already brings in
// testing::Test.
class SidePanelPixels : public HeadlessGameTest, public testing::WithParamInterface<PanelCase> {
protected:
    void SetUp() override {
        // The override replaces the base's SetUp, so that has to be called here.
        HeadlessGameTest::SetUp();
        writeGameData(50);
    }
};

TEST_P(SidePanelPixels, DrawsEachCounterInItsPlace) {
    const PanelCase& c = GetParam();
    SidePanel panel{};
    panel.construct();
    // Set after construct(), so these are the values drawn whatever it leaves in them.
    panel.score = c.score;
    panel.highScore = c.highScore;
    panel.stage = c.stage;
    panel.time = c.time;
    panel.lives = c.lives;
    panel.toAppear = c.toAppear;
    // Clears what was on the screen, which the last check relies on to find 0 beside the panel.
    platform::clearScreen();
    panel.drawPanel();

    for (const Spot& spot : c.spots) {
        uint16_t expected = 0;
        switch (spot.shows) {
        case Shows::Side:
            expected = rgb565(sideColour());
            break;
        case Shows::Black:
            expected = rgb565(Black);
            break;
        case Shows::Icon:
            expected = rgb565(iconColour());
            break;
        case Shows::Digit:
            // A digit is recognised by the colour of its sampled pixel, not by its shape.
            expected = rgb565(digitColour(spot.digit));
            break;
        }
        // Sample inside the 8 x 8 digit (or 16 x 16 icon), off its key pixel.
        EXPECT_EQ(headless::pixel(spot.x + 4, spot.y + 4), expected)
            << "cell at " << spot.x << "," << spot.y;
    }
    EXPECT_EQ(headless::pixel(479, 10), 0) << "nothing left of the panel";
}

// No name generator is given, so the tests are numbered and the case names may hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Counters, SidePanelPixels,
    testing::Values(
        PanelCase{
            "a new game",
            0,
            0,
            1,
            100,
            4,
            15,
            {digitAt(600, 96, 0),        {592, 96, Shows::Side, 0},  digitAt(600, 48, 0),
             {592, 48, Shows::Side, 0},  digitAt(600, 144, 1),       {592, 144, Shows::Side, 0},
             digitAt(584, 192, 1),       digitAt(592, 192, 0),       digitAt(600, 192, 0),
             {576, 192, Shows::Side, 0}, {608, 192, Shows::Side, 0}, {568, 240, Shows::Black, 0},
             {576, 240, Shows::Side, 0}, {520, 328, Shows::Icon, 0}, {584, 328, Shows::Icon, 0},
             {520, 352, Shows::Icon, 0}, {584, 376, Shows::Icon, 0}, {600, 376, Shows::Side, 0},
             {600, 328, Shows::Side, 0}, {504, 328, Shows::Side, 0}}},
        PanelCase{"five digits end at x 600",
                  12000,
                  98765,
                  9,
                  7,
                  2,
                  0,
                  {{560, 96, Shows::Side, 0},
                   digitAt(568, 96, 1),
                   digitAt(576, 96, 2),
                   digitAt(584, 96, 0),
                   digitAt(592, 96, 0),
                   digitAt(600, 96, 0),
                   digitAt(568, 48, 9),
                   digitAt(576, 48, 8),
                   digitAt(584, 48, 7),
                   digitAt(592, 48, 6),
                   digitAt(600, 48, 5),
                   digitAt(600, 144, 9),
                   digitAt(600, 192, 7),
                   {592, 192, Shows::Side, 0},
                   {568, 240, Shows::Black, 0},
                   {584, 240, Shows::Black, 0},
                   {592, 240, Shows::Side, 0},
                   {520, 328, Shows::Side, 0}}},
        PanelCase{"time -1 shows 0 and the last life lost blacks the strip to 616",
                  100,
                  100,
                  3,
                  -1,
                  -1,
                  16,
                  {digitAt(600, 192, 0),
                   {592, 192, Shows::Side, 0},
                   digitAt(584, 96, 1),
                   digitAt(600, 96, 0),
                   {600, 240, Shows::Black, 0},
                   {608, 240, Shows::Black, 0},
                   {616, 240, Shows::Side, 0},
                   {568, 232, Shows::Side, 0},
                   {600, 376, Shows::Icon, 0},
                   {616, 376, Shows::Side, 0}}},
        PanelCase{"no life left and three icons",
                  5,
                  5,
                  2,
                  60,
                  0,
                  3,
                  {{600, 240, Shows::Black, 0},
                   {608, 240, Shows::Side, 0},
                   {552, 328, Shows::Icon, 0},
                   {568, 328, Shows::Side, 0},
                   {520, 352, Shows::Side, 0},
                   digitAt(592, 192, 6),
                   digitAt(600, 192, 0)}}));

}  // namespace
}  // namespace game_test
