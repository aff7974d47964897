#include "game/panel/side_panel.h"

#include "platform/platform.h"

namespace {

constexpr int NumbersRight = 600;  // every number's last digit starts here
constexpr int DigitWidth = 8;
constexpr int IconsPerRow = 5;
constexpr int IconSpacing = 16;

}  // namespace

void SidePanel::construct() {
    score = 0;
    stage = 0;
    time = 100;
    lives = 4;
    sideImage = platform::loadImage("data/side.png");
    iconImage = platform::loadImage("data/veskicon.png");
    platform::loadImageCells("data/number.png", 10, 10, 1, DigitWidth, DigitWidth, digits);
    black = platform::colourOf(0, 0, 0);
}

// Top to bottom: high score, score, stage, time, the lives strip and the
// rows of vesk icons. Everything is drawn without transparency.
void SidePanel::drawPanel() const {
    platform::drawImage(480, 0, sideImage, 0);
    drawNumber(NumbersRight, 96, score);
    drawNumber(NumbersRight, 48, highScore);
    drawNumber(NumbersRight, 144, stage);
    drawNumber(NumbersRight, 192, time);

    // The black box hides one more life mark from the left for every life
    // lost: its right edge is 608 - 8 * lives.
    platform::drawBox(568, 240, (76 - lives) * 8, 248, black, 1);

    // Rows of five from x 520; icons beyond the fifteenth carry on along the
    // third row.
    for (int i = 0; i < toAppear; ++i) {
        const int row = i < 2 * IconsPerRow ? i / IconsPerRow : 2;
        const int column = i - row * IconsPerRow;
        platform::drawImage(520 + IconSpacing * column, 328 + 24 * row, iconImage, 0);
    }
}

// There is no digit image for a minus sign: a negative value (the time in the
// frame in which it runs out) is shown as 0.
void SidePanel::drawNumber(int x, int y, int value) const {
    if (value < 0) {
        value = 0;
    }
    int digitCount = 1;
    for (int64_t power = 10; value >= power; power *= 10) {
        ++digitCount;
    }
    for (int i = 0; i < digitCount; ++i) {
        platform::drawImage(x, y, digits[value % 10], 0);
        x -= DigitWidth;
        value /= 10;
    }
}
