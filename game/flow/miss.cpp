#include "game/flow/frame_pacing.h"
#include "game/flow/phase_sound.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

// After a pause the player spins where it was caught, over the map and
// beside the panel, while the miss sound plays; creatures, pickups and the
// flash are not drawn. Then a life is lost and the same stage starts again,
// or the game ends after the last life.
Phase runMiss(GameRun& run) {
    platform::stopSound(run.phaseSound);
    if (quitDuringWait(run.escape, MissWaitFrames)) {
        return Phase::Quit;
    }

    const int sound = startPhaseSound(data_files::MissSound, platform::PlayOnce);
    run.phaseSound = sound;
    if (quitWhileSoundPlays(run.escape, sound, [&] {
            run.map.drawMap();
            run.player.missAnimationStep();
            run.panel.drawPanel();
        })) {
        return Phase::Quit;
    }

    // The stage files are not read again; `tick` and the panel's icon count
    // stay as the last Play frame left them.
    run.creatures.resetAfterMiss();
    run.panel.lives -= 1;
    run.player.reset();
    run.panel.time = StageTime;
    return run.panel.lives >= 0 ? Phase::StageIntro : Phase::EndOfGame;
}
