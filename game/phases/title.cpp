#include "game/phases/frame_pacing.h"
#include "game/phases/pack_chooser.h"
#include "game/phases/phase_sound.h"
#include "game/phases/phases.h"
#include "game/phases/stage_progress.h"
#include "platform/platform.h"

// Every Title sets the four game objects up afresh; only the high score
// passes from the game before. The images are loaded again each time: the
// platform hands back the same handles for a file it has already loaded, so
// memory does not grow from one game to the next.
Phase runTitle(GameRun& run) {
    run.player.loadImages();
    run.player.reset();
    run.map.initialise();
    run.creatures.construct();
    run.panel.construct();
    run.panel.highScore = run.carriedHighScore;

    platform::clearScreen();
    run.phaseSound = startPhaseSound(data_files::TitleMusic, platform::PlayLoop);
    const int titleImage = platform::loadImage(data_files::TitlePicture);

    // The start test comes before the frame is drawn, so a start held on
    // entry begins the game at once. The screen is not cleared between frames.
    PackChooser chooser = startPackChooser(run);
    for (;;) {
        const int frameStart = platform::milliseconds();
        const int pad = platform::readPad();
        if (pad & platform::PadStart) {
            break;
        }
        choosePackBy(chooser, pad, run);
        platform::drawImage(0, 0, titleImage, 0);
        drawPackLine(chooser);
        if (quitAfterFrame(frameStart)) {
            return Phase::Quit;
        }
    }

    advanceStage(run.panel);
    run.map.loadMap(run.panel.stage - 1);
    run.creatures.loadStage(run.panel.stage - 1);
    return Phase::StageIntro;
}
