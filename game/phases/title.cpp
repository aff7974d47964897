#include "game/phases/frame_pacing.h"
#include "game/phases/new_game.h"
#include "game/phases/phase_sound.h"
#include "game/phases/phases.h"
#include "platform/platform.h"

// Every Title sets the four game objects up afresh.
Phase runTitle(GameRun& run) {
    setUpNewGame(run);

    platform::clearScreen();
    run.phaseSound = startPhaseSound(data_files::TitleMusic, platform::PlayLoop);
    const int titleImage = platform::loadImage(data_files::TitlePicture);

    // The start test comes before the frame is drawn, so a start held on
    // entry begins the game at once. The screen is not cleared between frames.
    for (;;) {
        const int frameStart = platform::milliseconds();
        if (platform::readPad() & platform::PadStart) {
            break;
        }
        if (platform::keyDown(platform::KeyE)) {
            return Phase::Editor;
        }
        platform::drawImage(0, 0, titleImage, 0);
        if (quitAfterFrame(frameStart)) {
            return Phase::Quit;
        }
    }

    beginFirstStage(run);
    return Phase::StageIntro;
}
