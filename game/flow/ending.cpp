#include "game/flow/frame_pacing.h"
#include "game/flow/phase_sound.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

// After the eighth stage: the ending picture beside the panel (stage 9) for
// as long as the ending music plays.
Phase runEnding(GameRun& run) {
    platform::stopSound(run.phaseSound);
    const int music = startPhaseSound(data_files::EndingMusic, platform::PlayOnce);
    run.phaseSound = music;

    if (quitWhileSoundPlays(run.escape, music, [&] {
            platform::drawImage(0, 0, run.endingImage, 0);
            run.panel.drawPanel();
        })) {
        return Phase::Quit;
    }
    return Phase::EndOfGame;
}
