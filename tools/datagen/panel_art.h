// The side panel's background and the opaque pieces drawn on it and on the
// banners: digits, banner words and the vesk icon; and the word over a paused
// game.
#pragma once

#include "game/timing_and_layout.h"
#include "tools/datagen/art_book.h"

// Where the game draws on the panel, in panel pixels (the panel stands at
// x 480): each number's last digit, the lives band and the icon rows.
namespace panel_layout {
constexpr int Width = PanelWidth;
constexpr int Height = PanelHeight;
constexpr int LastDigitX = NumbersRight - PanelX;
constexpr int NumberY[4] = {HighScoreY, ScoreY, StageY, TimeY};
// The lives band (at y LivesY): four marks, 8 apart, from where the game's
// black box ends with four lives; the box starts at LivesBoxStart and
// reaches LivesBoxEnd at -1 lives.
constexpr int LifeMarkX = LivesBoxRightAtZero - 4 * LifeMarkWidth - PanelX;
constexpr int LivesBoxStart = LivesBoxLeft - PanelX;
constexpr int LivesBoxEnd = LivesBoxRightAtZero + LifeMarkWidth - PanelX;
constexpr int IconX = IconsLeft - PanelX;
constexpr int IconY[3] = {IconsTop, IconsTop + IconRowSpacing, IconsTop + 2 * IconRowSpacing};
}  // namespace panel_layout

// Behind every digit and banner letter.
constexpr Rgb LetterBackground{0, 0, 0};

Image sidePanel(const ArtBook& art);
Image digitStrip(const ArtBook& art);
Image bannerWords(const ArtBook& art);
// "PAUSED" over the colour key (PausedWidth x PausedHeight).
Image pausedWord(const ArtBook& art);
Image veskIcon(const ArtBook& art);
// The letters of game/lettering.h over the colour key (data_files::LetterSheet):
// white, yellow, grey and red, each with a black shadow down and to the right.
Image letterSheet(const ArtBook& art);
