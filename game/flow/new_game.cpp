#include "game/flow/new_game.h"

#include "game/flow/stage_progress.h"
#include "game/load_files.h"

// The images are loaded again each time: the platform hands back the same
// handles for a file it has already loaded, so memory does not grow from
// one game to the next.
void setUpNewGame(GameRun& run) {
    run.player.loadImages();
    run.player.reset();
    run.map.initialise();
    run.creatures.construct();
    run.panel.construct();
    run.panel.highScore = run.carriedHighScore;
}

void beginFirstStage(GameRun& run) {
    advanceStage(run.panel);
    run.map.loadMap(run.panel.stage - 1);
    run.creatures.loadStage(run.panel.stage - 1);
}

void loadRunPictures(GameRun& run) {
    loadSheetFile(data_files::WordSheet, run.words);
    run.endingImage = loadPictureFile(data_files::EndingPicture);
    run.pausedImage = -1;
}
