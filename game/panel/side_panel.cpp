#include "game/panel/side_panel.h"

#include "game/load_files.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

void SidePanel::construct() {
    score = 0;
    stage = 0;
    time = StageTime;
    lives = StartLives;
    sideImage = loadPictureFile(data_files::SidePicture);
    iconImage = loadPictureFile(data_files::IconPicture);
    loadSheetFile(data_files::DigitSheet, digits);
    black = platform::colourOf(0, 0, 0);
}

// Top to bottom: high score, score, stage, time, the lives strip and the
// rows of vesk icons. Everything is drawn without transparency.
void SidePanel::drawPanel() const {
    platform::drawImage(PanelX, 0, sideImage, 0);
    drawNumber(NumbersRight, ScoreY, score);
    drawNumber(NumbersRight, HighScoreY, highScore);
    drawNumber(NumbersRight, StageY, stage);
    drawNumber(NumbersRight, TimeY, time);

    // The black box hides one more life mark from the left for every life
    // lost.
    platform::drawBox(LivesBoxLeft, LivesY, LivesBoxRightAtZero - LifeMarkWidth * lives,
                      LivesBottom, black, 1);

    // Rows of five; icons beyond the fifteenth carry on along the last row.
    for (int i = 0; i < toAppear; ++i) {
        const int fullRows = IconRows - 1;
        const int row = i < fullRows * IconsPerRow ? i / IconsPerRow : fullRows;
        const int column = i - row * IconsPerRow;
        platform::drawImage(IconsLeft + IconSpacing * column, IconsTop + IconRowSpacing * row,
                            iconImage, 0);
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
