// The browser's entry point. The page calls it on the player's first click
// or key press, since browsers let sound start only after one. Holding
// Escape ends a run as on the desktop; the page then offers a new one, and
// the next run starts when the player asks. The data is mounted at /data,
// which the search for data/ finds as on the desktop; the player's folder,
// kept in IndexedDB, is read before the first run, and every game is
// recorded there and the high score kept as on the desktop. A replay picked
// on the page ("Watch a replay") ends the run as a file dropped on the
// window does, and is shown.
#include <string>

#include "game/data_files.h"
#include "game/game_flow.h"
#include "game/player_keep.h"
#include "game/replay/game_recording.h"
#include "game/replay/replay_watch.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/web_page.h"

int main() {
    platform::web::drawThroughCanvas();
    platform::web::mountPlayerFolder();
    if (!platform::enterDataFolder("Vesk Mirel", data_files::TitlePicture)) {
        platform::web::showStartFailure();
        return 1;
    }
    PlayerKeep keep;
    loadPlayerKeep(keep);
    GameRecording recording;
    recording.keptHighScore = &keep.highScore;
    const GameHooks hooks = recordingHooks(recording);
    while (runGame(WindowModeWindowed, &hooks, keep.highScore.highScore, &keep) == 0) {
        shelveUnfinishedGame(recording);
        const std::string picked = platform::takeDroppedFile();
        if (!picked.empty()) watchReplay(WindowModeWindowed, picked);
        platform::web::awaitNewRun();
    }
    platform::web::showStartFailure();
    return 1;
}
