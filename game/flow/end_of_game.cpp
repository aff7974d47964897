#include "game/flow/frame_pacing.h"
#include "game/flow/phase_sound.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

// After the last life or the Ending: a pause, then the end banner while its
// jingle plays. The game's high score is carried to the next Title.
Phase runEndOfGame(GameRun& run) {
    platform::stopSound(run.phaseSound);
    if (quitDuringWait(run.escape, EndOfGameWaitFrames)) {
        return Phase::Quit;
    }

    const int jingle = startPhaseSound(data_files::EndOfGameJingle, platform::PlayOnce);
    run.phaseSound = jingle;
    if (quitWhileSoundPlays(run.escape, jingle, [&] {
            run.panel.drawPanel();
            platform::drawImage(BannerX, BannerY, run.words[2], 0);
        })) {
        return Phase::Quit;
    }

    run.carriedHighScore = run.panel.highScore;
    return Phase::Title;
}
