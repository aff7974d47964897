#include "game/flow/frame_pacing.h"
#include "game/flow/pause.h"
#include "game/flow/phase_sound.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

// The banner with the stage number beside the panel, for as long as the
// jingle plays (a pause holds it). Nothing moves and the field is not drawn.
Phase runStageIntro(GameRun& run) {
    platform::stopSound(run.phaseSound);
    platform::clearScreen();
    const int jingle = startPhaseSound(data_files::IntroJingle, platform::PlayOnce);
    run.phaseSound = jingle;

    AfterPause pause = AfterPause::Play;
    if (quitWhileSoundPlays(
            run.escape, jingle,
            [&] {
                run.panel.drawPanel();
                platform::drawBox(176, 224, 304, 256, run.black, 1);
                platform::drawImage(BannerX, BannerY, run.words[0], 0);
                run.panel.drawNumber(BannerNumberX, BannerY, run.panel.stage);
            },
            [&] {
                pause = pauseWhenAsked(run);
                return pause != AfterPause::Play;
            })) {
        return pause == AfterPause::Title ? Phase::Title : Phase::Quit;
    }

    platform::stopSound(jingle);
    run.phaseSound = startPhaseSound(data_files::PlayMusic, platform::PlayLoop);
    return Phase::Play;
}
