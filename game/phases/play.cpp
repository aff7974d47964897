#include "game/phases/observers.h"
#include "game/phases/pause.h"
#include "game/phases/phases.h"
#include "game/phases/play_frame.h"

// Play frames until the last catch (Stage clear) or a miss.
Phase runPlay(GameRun& run) {
    for (;;) {
        const PlayFrameOutcome frame = playFrame(run);
        if (frame.quit) {
            reportQuitFrame(run, frame.moves.pad, frame.moves.result);
            return Phase::Quit;
        }
        reportPlayFrame(run, frame.moves.pad, frame.moves.result);

        // 13. Exits: the last catch wins over a miss in the same frame.
        if (frame.moves.result == ContactLastCatch) {
            return Phase::StageClear;
        }
        if (frame.moves.result == ContactMiss || run.panel.time < 0) {
            return Phase::Miss;
        }
        if (!carryOn(run) || quitWhenPaused(run)) {
            return Phase::Quit;
        }
        resumeIfAsked(run);
    }
}
