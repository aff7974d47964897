#include "features/packs/stage_set.h"
#include "game/flow/frame_pacing.h"
#include "game/flow/phase_sound.h"
#include "game/flow/phases.h"
#include "game/flow/stage_progress.h"
#include "platform/platform.h"

// The last catch scores like any other; after a pause the banner shows the
// stage just cleared while the jingle plays. Then the next stage, or the
// Ending after the last (the eighth of the shipped stages).
Phase runStageClear(GameRun& run) {
    scoreCatch(run.panel);
    platform::stopSound(run.phaseSound);
    if (quitDuringWait(run.escape, ClearWaitFrames)) {
        return Phase::Quit;
    }

    const int jingle = startPhaseSound(data_files::ClearJingle, platform::PlayOnce);
    run.phaseSound = jingle;
    if (quitWhileSoundPlays(run.escape, jingle, [&] {
            run.panel.drawPanel();
            platform::drawImage(BannerX, BannerY, run.words[1], 0);
            run.panel.drawNumber(BannerNumberX, BannerY, run.panel.stage);
        })) {
        return Phase::Quit;
    }

    advanceStage(run.panel);
    if (run.panel.stage > playedStages().count) {
        return Phase::Ending;
    }
    run.map.loadMap(run.panel.stage - 1);
    run.creatures.loadStage(run.panel.stage - 1);
    run.player.reset();
    return Phase::StageIntro;
}
