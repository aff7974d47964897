/*
 * Moves the choice through the list of best games and draws the Records screen. drawRecords only
 * reads the state and paints the whole picture anew from a cleared screen, either the table or a
 * line saying that there are no games. A notice set by the caller stays up until chooseRecord
 * clears it.
 */
#include "features/scores/records_screen.h"

#include <string>

#include "platform/platform.h"

namespace {

// Right-aligned so that the digits of a column line up.
void drawEndingAt(const Lettering& letters, int endX, int y, const std::string& text, Ink ink) {
    // endX is where the text stops: one 48 wide ending at 312 starts at 264.
    letters.draw(endX - letteringWidth(text.c_str()), y, text.c_str(), ink);
}

void drawRow(const Lettering& letters, int row, const BestGame& game, bool chosen) {
    // Row 0 is at 120 and the tenth, row 9, at 300, clear of the notice at 352.
    const int y = RecordsFirstRowY + row * RecordsRowStep;
    const Ink ink = chosen ? Ink::Yellow : Ink::White;
    if (chosen) letters.draw(RecordsMarkX, y, ">", Ink::Yellow);
    drawEndingAt(letters, RecordsRankEnd, y, std::to_string(row + 1) + ".", ink);
    drawEndingAt(letters, RecordsScoreEnd, y, std::to_string(game.score), ink);
    drawEndingAt(letters, RecordsStageEnd, y, std::to_string(game.stage), ink);
    letters.draw(RecordsDateX, y, game.date.c_str(), ink);
}

}  // namespace

void chooseRecord(RecordsScreen& screen, int step) {
    // The size is made an int before the subtraction, so an empty list gives -1.
    const int last = static_cast<int>(screen.games.size()) - 1;
    const int chosen = screen.chosen + step;
    // The choice stops at the ends: of ten games, 9 + 1 stays at 9 and 0 - 1 at 0. An empty list
    // gives 0, not -1.
    screen.chosen = chosen < 0 ? 0 : chosen > last ? (last < 0 ? 0 : last) : chosen;
    screen.notice = "";
}

void drawRecords(const Lettering& letters, const RecordsScreen& screen) {
    platform::clearScreen();
    letters.drawCentred(320, RecordsHeadingY, "RECORDS", Ink::Yellow);
    if (screen.games.empty()) {
        letters.drawCentred(320, RecordsFirstRowY + 4 * RecordsRowStep, "NO GAMES KEPT YET",
                            Ink::White);
        letters.drawCentred(320, RecordsKeysY, "R OR LEFT: BACK", Ink::Grey);
        return;
    }
    drawEndingAt(letters, RecordsScoreEnd, RecordsColumnsY, "SCORE", Ink::Grey);
    drawEndingAt(letters, RecordsStageEnd, RecordsColumnsY, "STAGE", Ink::Grey);
    letters.draw(RecordsDateX, RecordsColumnsY, "DATE", Ink::Grey);
    for (size_t row = 0; row < screen.games.size(); ++row) {
        drawRow(letters, static_cast<int>(row), screen.games[row],
                static_cast<int>(row) == screen.chosen);
    }
    letters.drawCentred(320, RecordsNoticeY, screen.notice, Ink::Red);
    letters.drawCentred(320, RecordsKeysY, "UP DOWN: CHOOSE   START: WATCH   R OR LEFT: BACK",
                        Ink::Grey);
}
