// The Records screen, opened by R on the Title: the installed stages' ten
// best games as scores.txt keeps them (features/scores/), moved through with
// the pad's Up and Down; Start watches the one chosen and comes back here;
// R, Left or the browser page's menu button goes back to the Title. Escape
// held quits, as everywhere. The Title's music plays on.
#include "features/scores/records.h"

#include "features/scores/kept_high_score.h"
#include "features/scores/records_screen.h"
#include "features/scores/records_watch.h"
#include "game/flow/frame_pacing.h"
#include "game/flow/phases.h"
#include "game/flow/title_keys.h"
#include "platform/platform.h"
#include "platform/player_files.h"

namespace {

bool backHeld() {
    return platform::keyDown(RecordsKey) != 0 || platform::keyDown(platform::KeyMenu) != 0;
}

}  // namespace

Phase runRecords(GameRun& run) {
    RecordsScreen screen;
    screen.games = keptBestGames(platform::playerFolder(platform::PlayerFolder::Data));
    Lettering letters;
    letters.load();
    // Keys act as they go down: whatever is held on entry waits to be let go.
    int padBefore = platform::readPad();
    bool backBefore = backHeld();
    for (;;) {
        const int frameStart = platform::milliseconds();
        const int pad = platform::readPad();
        const int pressed = pad & ~padBefore;
        const bool back = backHeld();
        if ((back && !backBefore) || (pressed & platform::PadLeft)) return Phase::Title;
        if (pressed & platform::PadUp) chooseRecord(screen, -1);
        if (pressed & platform::PadDown) chooseRecord(screen, 1);
        if ((pressed & platform::PadStart) && !screen.games.empty()) {
            screen.notice = watchBestGame(run, screen.games[static_cast<size_t>(screen.chosen)]);
        }
        padBefore = platform::readPad();
        backBefore = back;
        drawRecords(letters, screen);
        if (quitAfterFrame(run.escape, frameStart)) return Phase::Quit;
    }
}
