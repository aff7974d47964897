// The game's timing and geometry in one place: the field, the speeds, the
// frame counts of the stage time, the fusion, the revival and the flash, and
// where the side panel and the banners draw, in pixels or frames. The data
// generator, the autoplayer and the screenshot tool take what they share
// with the game from here.
#pragma once

#include <cstdint>

// ---- The field: 15 x 15 tiles at the left of the 640 x 480 screen ----
constexpr int TileSize = 32;
constexpr int MapTiles = 15;
constexpr int FieldSize = TileSize * MapTiles;  // 480
// The side panel fills the rest of the screen, right of the field.
constexpr int PanelX = FieldSize;
constexpr int PanelWidth = 160;
constexpr int PanelHeight = 480;

// ---- Speeds, in pixels per frame ----
constexpr int32_t PlayerSpeed = 4;
constexpr int32_t VeskSpeed = 4;
constexpr int32_t MirelSpeed = 2;
constexpr int32_t HunterSpeed = 4;

// ---- A stage ----
constexpr int LastStage = 8;
constexpr int32_t StageVesks = 15;        // appearances, catches and reserve of a stage
constexpr int32_t StageTime = 100;        // the time at every stage start and after a miss
constexpr int32_t TicksPerTimeStep = 60;  // the time falls once `tick` passes this
constexpr int32_t StartLives = 4;
constexpr int32_t CatchScore = 100;

// ---- Waits counted in frames. Each ends in the frame in which its counter
// passes the limit, so the counter then reads limit + 1 ----
constexpr int32_t FusingFrames = 30;    // a Fusing pair's timer, before it turns Fused
constexpr int32_t RevivalFrames = 180;  // a Reviving vesk's timer, before it comes out
constexpr int32_t StunFrames = 180;     // the flash counter during the stun

// ---- The flash's burst: the overlay's strength rises from the start by a
// step a frame and hands over to the stun once it passes full strength ----
constexpr int32_t BurstStartStrength = 128;
constexpr int32_t BurstStep = 16;
constexpr int32_t FullStrength = 255;

// ---- Creature animation ----
constexpr int32_t LastAnimTick = 6;      // the shared tick runs 0..6
constexpr int32_t FirstBlinkTick = 4;    // ticks 4..6 are blink phase 1
constexpr int32_t FaintBlinkFrom = 150;  // stun frames after which fainted creatures blink

// ---- Pace-only waits of the phases, in steps of one frame ----
constexpr int MissWaitFrames = 30;
constexpr int ClearWaitFrames = 60;
constexpr int EndOfGameWaitFrames = 30;

// ---- The side panel, in screen pixels ----
// Numbers are drawn right-aligned: the last digit's 8 x 8 cell starts at
// NumbersRight, the others to its left.
constexpr int NumbersRight = 600;
constexpr int DigitWidth = 8;
constexpr int HighScoreY = 48;
constexpr int ScoreY = 96;
constexpr int StageY = 144;
constexpr int TimeY = 192;
// The lives band: a black box from x LivesBoxLeft hides one life mark more
// for every life lost; its right edge is LivesBoxRightAtZero - 8 * lives
// (576 with four lives, 616 with -1).
constexpr int LivesY = 240;
constexpr int LivesBottom = 248;
constexpr int LivesBoxLeft = 568;
constexpr int LifeMarkWidth = 8;
constexpr int LivesBoxRightAtZero = 608;
// One icon per vesk still to appear, in rows of five; icons beyond the
// fifteenth carry on along the third row.
constexpr int IconsLeft = 520;
constexpr int IconsTop = 328;
constexpr int IconSpacing = 16;
constexpr int IconRowSpacing = 24;
constexpr int IconsPerRow = 5;
constexpr int IconRows = 3;

// ---- The word over a paused game: letters twice their size with a shadow,
// centred across the maze, above the banners' box (y 224) ----
constexpr int PausedLetters = 6;  // "PAUSED"
constexpr int PausedWidth = PausedLetters * 16 + 2;
constexpr int PausedHeight = 16 + 2;
constexpr int PausedX = (FieldSize - PausedWidth) / 2;
constexpr int PausedY = 192;

// ---- The banners of the Stage intro, the Stage clear and the End of game ----
constexpr int BannerX = 184;
constexpr int BannerY = 236;
constexpr int BannerNumberX = 240;  // the stage number's last digit, inside the strip
