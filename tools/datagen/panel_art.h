// The side panel's background and the opaque pieces drawn on it and on the
// banners: digits, banner words and the vesk icon.
#pragma once

#include "tools/datagen/art_book.h"

// Where the game draws on the panel, in panel pixels (the panel stands at
// x 480): each number's last digit, the lives band and the icon rows.
namespace panel_layout {
constexpr int Width = 160;
constexpr int Height = 480;
constexpr int LastDigitX = 120;
constexpr int NumberY[4] = {48, 96, 144, 192};  // high score, score, stage, time
constexpr int LivesY = 240;
constexpr int LifeMarkX = 96;                   // four marks, 8 apart
constexpr int LivesBoxLeft = 88;                // the game's black box starts here
constexpr int LivesBoxRightmost = 136;          // ... and reaches this far at -1 lives
constexpr int IconX = 40;
constexpr int IconY[3] = {328, 352, 376};
}  // namespace panel_layout

// Behind every digit and banner letter.
constexpr Rgb LetterBackground{0, 0, 0};

Image sidePanel(const ArtBook& art);
Image digitStrip(const ArtBook& art);
Image bannerWords(const ArtBook& art);
Image veskIcon(const ArtBook& art);
