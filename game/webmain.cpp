// The browser's entry point. The page calls it on the player's first click
// or key press, since browsers let sound start only after one. Holding
// Escape ends a run as on the desktop; the page then offers a new one, and
// the next run starts when the player asks. The data is mounted at /data,
// which the search for data/ finds as on the desktop; the player's folder,
// kept in IndexedDB, is read before the first run, and every game is
// recorded there and the high score kept as on the desktop. The Title offers
// the packs of the player's folder, read again for every run (the editor's
// saved stage among them). A replay picked on the page ("Watch a replay")
// ends the run as a file dropped on the window does, and is shown. A stage
// opened from a "Share" link starts the first run with its pack chosen, or
// in the editor.
#include <string>

#include "app/game_recording.h"
#include "app/player_keep.h"
#include "app/whole_game.h"
#include "features/packs/pack_offer.h"
#include "features/packs/players_packs.h"
#include "features/replay/replay_watch.h"
#include "game/data_files.h"
#include "game/flow/game_flow.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/web_page.h"

namespace {

// The first run's start as the page asked for it. A shared stage the
// checker refuses is not played: the page says why, and the game starts as
// usual.
void startAsAsked(platform::web::StartRequest request, const std::string& refusals) {
    using platform::web::StartRequest;
    if (request == StartRequest::EditSharedStage) platform::askForEditor();
    if (request != StartRequest::PlaySharedPack) return;
    std::string why;
    if (!chooseOfferedPack(platform::web::SharedPack, refusals, why)) {
        platform::showError("Vesk Mirel", ("The shared stage cannot be played: " + why).c_str());
    }
}

// The player's packs offered again for a new run (the editor may have saved
// one), the pack in `chosenFolder` chosen again while it is offered.
void offerPacksAgain(const KeptHighScore& kept, const std::string& chosenFolder) {
    offerPlayersPacks(kept);
    std::string refusal;
    chooseOfferedFolder(chosenFolder, refusal);
}

}  // namespace

int main() {
    platform::web::drawThroughCanvas();
    platform::web::mountPlayerFolder();
    if (!platform::enterDataFolder("Vesk Mirel", data_files::TitlePicture)) {
        platform::web::showStartFailure();
        return 1;
    }
    const platform::web::StartRequest request = platform::web::takeStartRequest();
    PlayerKeep keep;
    loadPlayerKeep(keep);
    startAsAsked(request, offerPlayersPacks(keep.highScore));
    GameRecording recording;
    recording.keptHighScore = &keep.highScore;
    const GameHooks hooks = recordingHooks(recording);
    while (runWholeGame(WindowModeWindowed, &hooks, chosenHighScore(keep.highScore), &keep) == 0) {
        shelveUnfinishedGame(recording);
        const PackOffer& offer = packOffer();
        const std::string chosenFolder = offer.packs[offer.chosen].folder;
        const std::string picked = platform::takeDroppedFile();
        if (!picked.empty()) {
            // A replay plays the shipped stages.
            std::string refusal;
            choosePack(0, refusal);
            watchReplay(WindowModeWindowed, picked);
        }
        platform::web::awaitNewRun();
        offerPacksAgain(keep.highScore, chosenFolder);
    }
    platform::web::showStartFailure();
    return 1;
}
