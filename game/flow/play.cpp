#include "game/flow/observers.h"
#include "game/flow/pause.h"
#include "game/flow/phases.h"
#include "game/flow/play_frame.h"

// Play frames until the last catch (Stage clear) or a miss, or until a
// pause ends the game.
Phase runPlay(GameRun& run) {
    for (;;) {
        const PlayFrameOutcome frame = playFrame(run);
        if (frame.quit) {
            reportQuitFrame(run, frame.moves.pad, frame.moves.result);
            return Phase::Quit;
        }
        reportPlayFrame(run, frame.moves.pad, frame.moves.result);

        const Phase next = phaseAfterFrame(frame.moves, run.panel);
        if (next != Phase::Play) {
            return next;
        }
        if (!carryOn(run)) {
            return Phase::Quit;
        }
        switch (pauseWhenAsked(run)) {
        case AfterPause::Play:
            break;
        case AfterPause::Title:
            return Phase::Title;
        case AfterPause::Quit:
            return Phase::Quit;
        }
        resumeIfAsked(run);
    }
}
