// What the Records screen shows and where: the installed stages' ten best
// games (rank, score, stage reached, date), the one chosen marked, a notice
// line and the keys. Drawn with the game's lettering on black.
#pragma once

#include <vector>

#include "features/scores/score_file.h"
#include "game/lettering.h"

struct RecordsScreen {
    std::vector<BestGame> games;  // best first, at most ten
    int chosen = 0;
    const char* notice = "";  // what became of the last game chosen, "" for nothing
};

// The layout, for the screen and its test.
constexpr int RecordsHeadingY = 48;
constexpr int RecordsColumnsY = 96;
constexpr int RecordsFirstRowY = 120;
constexpr int RecordsRowStep = 20;
constexpr int RecordsMarkX = 136;    // ">" before the chosen row
constexpr int RecordsRankEnd = 176;  // right ends of the rank, score and stage
constexpr int RecordsScoreEnd = 312;
constexpr int RecordsStageEnd = 392;
constexpr int RecordsDateX = 424;
constexpr int RecordsNoticeY = 352;
constexpr int RecordsKeysY = 432;

// The chosen row moved by `step` (up -1, down +1), kept within the list.
void chooseRecord(RecordsScreen& screen, int step);
void drawRecords(const Lettering& letters, const RecordsScreen& screen);
